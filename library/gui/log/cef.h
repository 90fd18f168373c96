#ifndef QUILLON_GUI_LOG_CEF_H
#define QUILLON_GUI_LOG_CEF_H

#include <cstddef>
#include <string>

// The pieces of the Common Event Format (version 0) that every audit event
// shares.
namespace cef {

// Written as a decimal integer; 1 to 10 are the CEF severities. The type is
// also used for audit bit numbers (1 to 20), hence the fixed underlying type.
enum Severity : int
{
    NullSeverity = 0,
    Severity1 = 1,
    Severity2 = 2,
    Severity3 = 3,
    Severity4 = 4,
    Severity5 = 5,
    Severity6 = 6,
    Severity7 = 7,
    Severity8 = 8,
    Severity9 = 9,
    Severity10 = 10
};

enum Outcome
{
    FailureOutcome = 0,
    SuccessOutcome = 1,
    NoOutcome = 2
};

// The device event class id of an event that has not set its own.
constexpr int NullClassId = 0;

// The longest record the event log passes on whole; ACE cuts the rest off.
constexpr std::size_t MaxRecordLength = 4 * 1024 - 1;

// One extension value as it may stand after "key=": "\" and "=" are escaped
// with a backslash, CR and LF become the two characters "\r" and "\n", and the
// other control characters (C0, DEL, C1, U+2028, U+2029) are dropped, so that
// a value taken from another user can neither forge a pair nor split the
// record. Invalid UTF-8 is replaced by U+FFFD. A valid value without control
// characters keeps its bytes apart from the escapes.
std::string extension(const std::string& value);

// One header field: "\" and "|" are escaped with a backslash; line breaks and
// other control characters are handled as in extension values.
std::string headerField(const std::string& value);

// The seams to the operating system. Both default to the system calls; tests
// replace them to pin or break what the machine would report.
//
// Reads the machine's host name into the buffer; 0 on success, as gethostname.
using HostNameReader = int (*)(char* buffer, std::size_t size);
// Resolves a server name (any address family) into its numeric address text;
// false when the name cannot be resolved. May block on the name service.
using AddressResolver = bool (*)(const std::string& serverName, std::string& numericAddress);

// Each returns the reader or resolver it replaces; null restores the default.
HostNameReader SetHostNameReader(HostNameReader reader);
AddressResolver SetAddressResolver(AddressResolver resolver);

// The host name as the reader gives it; empty when it cannot be read.
std::string HostName();
// The numeric address of the server name as the resolver gives it; empty
// when it cannot be resolved (an empty name is not looked up).
std::string NumericAddress(const std::string& serverName);

} // namespace cef

#endif
