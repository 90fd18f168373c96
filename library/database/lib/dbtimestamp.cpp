#include "dbtimestamp.h"

#include <locale>
#include <sstream>
#include <stdexcept>

#include <ace/Log_Msg.h>
#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/local_time/local_time.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/date_time/time_parsing.hpp>
#include <boost/regex.hpp>

namespace {

using boost::posix_time::ptime;

// Year, month, day, then optionally hour, minute, second and a fraction. The
// server, older records and users write dates in many small variations of
// this, all of which must read as the same point.
const boost::regex& TimestampFormat()
{
    static const boost::regex format(
        R"('?(\d{4})-?(\d{2})-?(\d{2})(?:[T|t|\-| ])?(?:(\d{2})[:|\.]?(\d{2})[:|\.]?(\d{2})(?:\.(\d{1,12}))?[Z|z]?)?'?)");
    return format;
}

// The first and last points the calendar holds. Hours past a day's end are
// read as a duration, so the last day plus "24:00:00" lands in a year no date
// can hold, and every conversion of such a point would throw.
const ptime& FirstPoint()
{
    static const ptime first(boost::gregorian::date(1400, 1, 1));
    return first;
}

const ptime& LastPoint()
{
    static const ptime last(boost::gregorian::date(9999, 12, 31),
                            boost::posix_time::hours(24) - boost::posix_time::microseconds(1));
    return last;
}

bool InCalendar(const ptime& point)
{
    return !point.is_special() && FirstPoint() <= point && point <= LastPoint();
}

const char* const DbFormat = "%Y-%m-%d %H:%M:%S%F";
const char* const DisplayFormat = "%Y-%m-%d %H:%M:%S%F%Q";
const char* const RfcFormat = "%Y-%m-%d %H:%M:%S";

ptime PosixTimeFromText(const std::string& text)
{
    boost::smatch match;
    if (!boost::regex_match(text, match, TimestampFormat()))
        return ptime(boost::posix_time::not_a_date_time);

    std::string iso = match.str(1) + match.str(2) + match.str(3) + 'T';
    if (match[4].matched) {
        iso += match.str(4) + match.str(5) + match.str(6);
        if (match[7].matched)
            iso += '.' + match.str(7).substr(0, 6);
    } else {
        iso += "000000";
    }

    try {
        const ptime point = boost::date_time::parse_iso_time<ptime>(iso, 'T');
        if (InCalendar(point))
            return point;
        ACE_DEBUG((LM_WARNING, ACE_TEXT("PosixTimeDefaultValue: %s\n"), boost::gregorian::bad_year().what()));
    } catch (const std::out_of_range& e) {
        ACE_DEBUG((LM_WARNING, ACE_TEXT("PosixTimeDefaultValue: %s\n"), e.what()));
    }
    return ptime(boost::posix_time::not_a_date_time);
}

std::string Format(const ptime& time, const char* pattern)
{
    std::ostringstream stream;
    stream.imbue(std::locale(std::locale::classic(), new boost::posix_time::time_facet(pattern)));
    stream << time;
    return stream.str();
}

} // namespace

DbTimestamp::DbTimestamp(const ptime& source) : m_timestamp(source)
{
    if (source.is_not_a_date_time())
        ACE_ERROR((LM_ERROR, ACE_TEXT("%N:%l: check failed: %s\n"), ACE_TEXT("! source.is_not_a_date_time()")));
}

DbTimestamp::DbTimestamp(const std::string& text) : m_timestamp(PosixTimeFromText(text)) {}

bool DbTimestamp::isValid() const
{
    // Arithmetic on a point (a pinned clock, a caller's ptime) can also leave
    // the calendar; a point no date can hold has no text form.
    return InCalendar(m_timestamp);
}

ptime DbTimestamp::toPosixTime() const
{
    return isValid() ? m_timestamp : ptime(boost::posix_time::not_a_date_time);
}

ptime DbTimestamp::toLocalPosixTime() const
{
    if (!isValid())
        return ptime(boost::posix_time::not_a_date_time);
    return wallClock(TimeZonePtr());
}

boost::local_time::local_date_time DbTimestamp::toLocalDateTime(const TimeZonePtr& time_zone) const
{
    if (nullptr == time_zone)
        ACE_ERROR((LM_ERROR, ACE_TEXT("%N:%l: check failed: %s\n"), ACE_TEXT("nullptr != time_zone")));
    return boost::local_time::local_date_time(m_timestamp, time_zone);
}

bool DbTimestamp::isMaxTimestamp() const
{
    return isValid() && m_timestamp.date() == boost::gregorian::date(9999, 12, 31);
}

bool DbTimestamp::isMinTimestamp() const
{
    return isValid() && m_timestamp.date() == boost::gregorian::date(1400, 1, 1);
}

std::string DbTimestamp::toDbString() const
{
    return isValid() ? Format(m_timestamp, DbFormat) : std::string();
}

std::string DbTimestamp::toDisplayString() const
{
    return isValid() ? Format(m_timestamp, DisplayFormat) : std::string();
}

std::string DbTimestamp::toRfcString() const
{
    return isValid() ? Format(m_timestamp, RfcFormat) : std::string();
}

std::string DbTimestamp::toSimpleString() const
{
    return isValid() ? boost::posix_time::to_simple_string_type<char>(m_timestamp) : std::string();
}

std::string DbTimestamp::toIsoString() const
{
    return isValid() ? boost::posix_time::to_iso_string_type<char>(m_timestamp) + 'Z' : std::string();
}

std::string DbTimestamp::toIsoExtendedString() const
{
    return isValid() ? boost::posix_time::to_iso_extended_string_type<char>(m_timestamp) + 'Z' : std::string();
}

std::string DbTimestamp::toLocalDbString(const TimeZonePtr& time_zone) const
{
    return isValid() ? Format(wallClock(time_zone), DbFormat) : std::string();
}

std::string DbTimestamp::toLocalDisplayString(const TimeZonePtr& time_zone) const
{
    return isValid() ? Format(wallClock(time_zone), DisplayFormat) : std::string();
}

std::string DbTimestamp::toLocalRfcString(const TimeZonePtr& time_zone) const
{
    return isValid() ? Format(wallClock(time_zone), RfcFormat) : std::string();
}

std::string DbTimestamp::toLocalRfcStringExcMinMax(const TimeZonePtr& time_zone) const
{
    if (!isValid() || isMinTimestamp() || isMaxTimestamp())
        return std::string();
    return toLocalRfcString(time_zone);
}

std::string DbTimestamp::toLocalSimpleString(const TimeZonePtr& time_zone) const
{
    return isValid() ? boost::posix_time::to_simple_string_type<char>(wallClock(time_zone)) : std::string();
}

std::string DbTimestamp::toLocalIsoString(const TimeZonePtr& time_zone) const
{
    return isValid() ? boost::posix_time::to_iso_string_type<char>(wallClock(time_zone)) : std::string();
}

std::string DbTimestamp::toLocalIsoExtendedString(const TimeZonePtr& time_zone) const
{
    return isValid() ? boost::posix_time::to_iso_extended_string_type<char>(wallClock(time_zone)) : std::string();
}

ptime DbTimestamp::wallClock(const TimeZonePtr& time_zone) const
{
    // The C library cannot convert points before 1970, and records do hold
    // such points (the minimum sentinel); a zone can likewise push a sentinel
    // past the calendar's last or first year. Such points are shown in UTC:
    // a date shown is better than a dialog that fails to open.
    // A zone without daylight-saving time converts without any check, so its
    // result is checked here before a formatter meets it.
    static const ptime epoch(boost::gregorian::date(1970, 1, 1));
    try {
        ptime local = m_timestamp;
        if (time_zone)
            local = boost::local_time::local_date_time(m_timestamp, time_zone).local_time();
        else if (m_timestamp >= epoch)
            local = boost::date_time::c_local_adjustor<ptime>::utc_to_local(m_timestamp);
        return InCalendar(local) ? local : m_timestamp;
    } catch (const std::out_of_range&) {
        return m_timestamp;
    }
}

bool operator==(const DbTimestamp& lhs, const DbTimestamp& rhs)
{
    return lhs.m_timestamp == rhs.m_timestamp;
}

bool operator!=(const DbTimestamp& lhs, const DbTimestamp& rhs)
{
    return lhs.m_timestamp != rhs.m_timestamp;
}

bool operator<(const DbTimestamp& lhs, const DbTimestamp& rhs)
{
    return lhs.m_timestamp < rhs.m_timestamp;
}

bool operator<=(const DbTimestamp& lhs, const DbTimestamp& rhs)
{
    return lhs.m_timestamp <= rhs.m_timestamp;
}

bool operator>(const DbTimestamp& lhs, const DbTimestamp& rhs)
{
    return lhs.m_timestamp > rhs.m_timestamp;
}

bool operator>=(const DbTimestamp& lhs, const DbTimestamp& rhs)
{
    return lhs.m_timestamp >= rhs.m_timestamp;
}
