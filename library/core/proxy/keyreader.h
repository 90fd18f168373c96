#ifndef QUILLON_CORE_PROXY_KEYREADER_H
#define QUILLON_CORE_PROXY_KEYREADER_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "securitydescriptor3.pb.h"

// Code shared by the key readers and writers: the reading and writing of one
// bit of a 32-bit field, the answers that every key derives from its security
// descriptor, and the fixed English display texts of names, hours and
// durations.
//
// The descriptor helpers take a pointer that is null when the key carries no
// descriptor, so that an absent descriptor and an absent field answer alike.
namespace proxy {

// Bit n of a stored 32-bit word (bit 31 is the sign bit); n above 31 throws
// std::out_of_range.
bool TestBit(std::int32_t word, std::size_t n);
// The word with bit n set or cleared and every other bit kept; n above 31
// throws std::out_of_range, so callers compute the new word before they
// create anything on the way to the field.
std::int32_t ChangeBit(std::int32_t word, std::size_t n, bool on);

// Bit n of a descriptor field: false when the descriptor or the field is
// absent (whatever n), std::out_of_range for n above 31 when it is present.
bool ActiveBit(const kvis::data::SecurityDescriptor* descriptor, std::size_t n);
bool AuditBit(const kvis::data::SecurityDescriptor* descriptor, std::size_t n);
bool PermissionBit(const kvis::data::SecurityDescriptor* descriptor, std::size_t n);
bool ExpirationActionBit(const kvis::data::SecurityDescriptor* descriptor, std::size_t n);

// Any weekday bit (13 to 19), any month bit (1 to 12) of `active`.
bool ActiveDuringWeek(const kvis::data::SecurityDescriptor* descriptor);
bool ActiveDuringYear(const kvis::data::SecurityDescriptor* descriptor);
// None of the permission bits 0 to lastBit is set (true when absent);
// document keys count bits 0 to 11, folder keys 0 to 6.
bool NoPermissions(const kvis::data::SecurityDescriptor* descriptor, std::size_t lastBit);
// Absent descriptor or `active`, bit 0 clear, no weekday or no month: inactive;
// otherwise a key without permissions is inactive too.
bool Inactive(const kvis::data::SecurityDescriptor* descriptor, std::size_t lastPermissionBit);

// Whether a stored daily time can be read as one: it must open with the
// hours (after an optional minus sign). The lenient reading of the fields
// would take a text of separators alone, such as "::", for midnight.
bool IsClockTime(const std::string& time);
// A stored "hh:mm:ss" as a 12-hour clock text such as "05:00 PM". The time is
// shown as stored: no zone and no date take part. A text that is no clock time
// gives "".
std::string GetFormattedTime(const std::string& time);
// "08:00 AM - 05:00 PM"; "" when either time is empty or both are equal,
// since equal times mean no daily window.
std::string GetActiveHoursDisplay(const std::string& from, const std::string& to);
std::string GetActiveHoursDisplay(const kvis::data::SecurityDescriptor* descriptor);
// Whole hours when the duration is a multiple of an hour, otherwise whole
// minutes (truncated); "" for 0 or less, which means no limit.
std::string GetSessionDurationDisplay(int seconds);
std::string GetSessionDurationDisplay(const kvis::data::SecurityDescriptor* descriptor);

// A stored timestamp in the machine's local time, with its fraction; "" for an
// empty text.
std::string GetLocalDateDisplay(const std::string& timestamp);
// How an expiration date is shown: with the fraction, or to the second.
enum class ExpirationForm { WithFraction, ToTheSecond };
// The descriptor's expiration date in the machine's local time; "" when the
// descriptor or the date is absent or empty. A text that is no timestamp is
// logged as a failed check and shown as the timestamp type shows it.
std::string GetExpirationDateDisplay(const kvis::data::SecurityDescriptor* descriptor, ExpirationForm form);

// "First Middle Last" and "Last, First Middle" (no middle part when the middle
// name is empty); "" when the last or the first name is empty.
std::string GetUserDisplayName(const std::string& lastName, const std::string& firstName,
                               const std::string& middleName);
std::string GetUserDisplayNameAlphabetical(const std::string& lastName, const std::string& firstName,
                                           const std::string& middleName);

} // namespace proxy

#endif
