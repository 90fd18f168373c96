/*
 * Provides the shared helpers of the key readers: bit tests on the security descriptor's words, an
 * inactivity rule, and text for hours, session lengths, dates and names. Every descriptor helper
 * accepts null and treats a null descriptor or an absent word as all bits clear. Bits are read
 * through a 32-bit bitset built from the word taken as unsigned.
 */
#include "keyreader.h"

#include <bitset>
#include <cctype>
#include <locale>
#include <sstream>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/date_time/time_facet.hpp>
#include <boost/format.hpp>

#include <ace/Log_Msg.h>

#include "clocktext.h"
#include "dbtimestamp.h"

namespace proxy {

namespace {

using Descriptor = kvis::data::SecurityDescriptor;

// Bits 1 to 12 are the month bits of KeyProxy::Active; WEEKDAY_MASK below covers bits 13 to 19,
// Sunday to Saturday.
constexpr std::int32_t MONTH_MASK = 0x1FFE;
constexpr std::int32_t WEEKDAY_MASK = 0xFE000;

using Bits = std::bitset<32>;

Bits ToBits(std::int32_t word)
{
    return Bits(static_cast<std::uint32_t>(word));
}

} // namespace

bool TestBit(std::int32_t word, std::size_t n)
{
    // A bit number of 32 or more throws std::out_of_range from the bitset, here and in ChangeBit.
    return ToBits(word).test(n);
}

std::int32_t ChangeBit(std::int32_t word, std::size_t n, bool on)
{
    Bits bits = ToBits(word);
    bits.set(n, on);
    // ChangeBit(5, 0, false) clears bit 0 and gives 4.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits.to_ulong()));
}

bool ActiveBit(const Descriptor* descriptor, std::size_t n)
{
    return descriptor && descriptor->has_active() && TestBit(descriptor->active(), n);
}

bool AuditBit(const Descriptor* descriptor, std::size_t n)
{
    return descriptor && descriptor->has_audits() && TestBit(descriptor->audits(), n);
}

bool PermissionBit(const Descriptor* descriptor, std::size_t n)
{
    return descriptor && descriptor->has_permissions() && TestBit(descriptor->permissions(), n);
}

bool ExpirationActionBit(const Descriptor* descriptor, std::size_t n)
{
    return descriptor && descriptor->has_expiration_action() && TestBit(descriptor->expiration_action(), n);
}

bool ActiveDuringWeek(const Descriptor* descriptor)
{
    return descriptor && descriptor->has_active() && (descriptor->active() & WEEKDAY_MASK) != 0;
}

bool ActiveDuringYear(const Descriptor* descriptor)
{
    return descriptor && descriptor->has_active() && (descriptor->active() & MONTH_MASK) != 0;
}

// Checks bits 0 through lastBit, capped at 31. For permissions 0x40, lastBit 6 finds bit 6 and
// answers false, while lastBit 5 answers true.
bool NoPermissions(const Descriptor* descriptor, std::size_t lastBit)
{
    if (!descriptor || !descriptor->has_permissions())
        return true;
    const Bits bits = ToBits(descriptor->permissions());
    for (std::size_t n = 0; n <= lastBit && n < bits.size(); ++n) {
        if (bits.test(n))
            return false;
    }
    return true;
}

bool Inactive(const Descriptor* descriptor, std::size_t lastPermissionBit)
{
    if (!descriptor || !descriptor->has_active())
        return true;
    // A key is inactive unless bit 0 is set, at least one weekday and one month are set, and some
    // permission up to lastPermissionBit is granted. For active 0x2003 (bits 0, 1 and 13), the
    // week and year tests pass.
    if ((descriptor->active() & 1) == 0 || !ActiveDuringWeek(descriptor) || !ActiveDuringYear(descriptor))
        return true;
    return NoPermissions(descriptor, lastPermissionBit);
}

bool IsClockTime(const std::string& time)
{
    return utils::IsClockTime(time);
}

std::string GetFormattedTime(const std::string& time)
{
    // An empty time, or one of separators alone, would read as midnight.
    if (!IsClockTime(time))
        return std::string();
    try {
        // A fixed date turns the clock text into a point in time; hours past 23
        // or below 0 then roll into the neighbouring day instead of failing.
        const std::string text = (boost::format("%1% %2%") % "2001-01-01" % time).str();
        // time_from_string throws on text it cannot read, and the catch below answers empty text
        // for that case.
        const boost::posix_time::ptime point = boost::posix_time::time_from_string(text);
        if (point.is_special())
            return std::string();
        std::ostringstream stream;
        // The stream owns the facet through its locale.
        stream.imbue(std::locale(std::locale::classic(), new boost::posix_time::time_facet("%I:%M %p")));
        stream << point;
        return stream.str();
    } catch (const std::exception&) {
        return std::string();
    }
}

std::string GetActiveHoursDisplay(const std::string& from, const std::string& to)
{
    // Equal ends mean no window is shown at all; if only one end fails to format, its side of the
    // dash is left empty.
    if (from.empty() || to.empty() || from == to)
        return std::string();
    return (boost::format("%1% - %2%") % GetFormattedTime(from) % GetFormattedTime(to)).str();
}

std::string GetActiveHoursDisplay(const Descriptor* descriptor)
{
    if (!descriptor)
        return std::string();
    return GetActiveHoursDisplay(descriptor->active_from(), descriptor->active_to());
}

std::string GetSessionDurationDisplay(int seconds)
{
    if (seconds <= 0)
        return std::string();
    // Whole hours are shown as hours and anything else as whole minutes: 7200 gives "2 hours" and
    // 5400 gives "90 minutes".
    if (seconds % 3600 == 0) {
        const int hours = seconds / 3600;
        return (boost::format(hours == 1 ? "%1% hour" : "%1% hours") % hours).str();
    }
    const int minutes = seconds / 60;
    return (boost::format(minutes == 1 ? "%1% minute" : "%1% minutes") % minutes).str();
}

std::string GetSessionDurationDisplay(const Descriptor* descriptor)
{
    // A null descriptor passes 0, which gives empty text.
    return GetSessionDurationDisplay(descriptor ? descriptor->session_duration() : 0);
}

std::string GetLocalDateDisplay(const std::string& timestamp)
{
    if (timestamp.empty())
        return std::string();
    return DbTimestamp(timestamp).toLocalDisplayString();
}

std::string GetExpirationDateDisplay(const Descriptor* descriptor, ExpirationForm form)
{
    if (!descriptor || !descriptor->has_expiration_date() || descriptor->expiration_date().empty())
        return std::string();
    const DbTimestamp timestamp(descriptor->expiration_date());
    // An unreadable timestamp is logged through ACE and still passed to the formatter, whose
    // answer is returned as it is.
    if (!timestamp.isValid())
        ACE_ERROR((LM_ERROR, ACE_TEXT("%N:%l: check failed: %s\n"), ACE_TEXT("timestamp.isValid()")));
    // ToTheSecond picks the local RFC form; any other form uses the local display form.
    return form == ExpirationForm::ToTheSecond ? timestamp.toLocalRfcString() : timestamp.toLocalDisplayString();
}

std::string GetUserDisplayName(const std::string& lastName, const std::string& firstName,
                               const std::string& middleName)
{
    // A name needs both its last and first parts, or the answer is empty text. With last "L",
    // first "F" and middle "M", the result is "F M L".
    if (lastName.empty() || firstName.empty())
        return std::string();
    if (!middleName.empty())
        return (boost::format("%1% %2% %3%") % firstName % middleName % lastName).str();
    return (boost::format("%1% %2%") % firstName % lastName).str();
}

std::string GetUserDisplayNameAlphabetical(const std::string& lastName, const std::string& firstName,
                                           const std::string& middleName)
{
    // The same rule applies here; this form puts the last name first with a comma, giving "L, F M"
    // for the parts above.
    if (lastName.empty() || firstName.empty())
        return std::string();
    if (!middleName.empty())
        return (boost::format("%1%, %2% %3%") % lastName % firstName % middleName).str();
    return (boost::format("%1%, %2%") % lastName % firstName).str();
}

} // namespace proxy
