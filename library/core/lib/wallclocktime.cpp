/*
 * Builds a Time from numbers or from checked clock text, places it on today's local date in its
 * zone, and formats the resulting instant through Boost facets layered over the application
 * locale. Each constructor fills the members in their declared order: duration, zone, date, the
 * zoneless date-time built from date and duration, then the zoned date-time. That zoned value
 * becomes not-a-date-time when the wall time is skipped or doubled that day. Text that is not a
 * clock time throws before any later member is built.
 */
#include "wallclocktime.h"

#include <locale>
#include <sstream>
#include <stdexcept>

#include <boost/date_time/local_time/local_time.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/date_time/time_parsing.hpp>

#include "clock.h"
#include "clocktext.h"
#include "i18n.h"
#include "timezone.h"

namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_duration;

// One pattern serves both ptime and time_duration output; the locale the facet is installed in
// takes ownership of it and deletes it.
boost::posix_time::time_facet* Facet(const char* pattern)
{
    auto* facet = new boost::posix_time::time_facet(pattern);
    facet->time_duration_format(pattern);
    return facet;
}

template <typename T>
std::string Format(const T& value, const char* pattern)
{
    std::ostringstream stream;
    stream.imbue(std::locale(std::locale(i18n::GetLocale().c_str()), Facet(pattern)));
    stream << value;
    return stream.str();
}

// Wall-clock time of a UTC instant in `zone`; a null zone is UTC.
ptime WallClock(const ptime& utc, const boost::local_time::time_zone_ptr& zone)
{
    // Special values such as not-a-date-time pass through unchanged, so an invalid Time prints as
    // not-a-date-time instead of being converted.
    if (utc.is_special())
        return utc;
    return boost::local_time::local_date_time(utc, zone).local_time();
}

// The whole text is checked before Boost's reader sees it: the reader
// converts each field unchecked.
time_duration ClockText(const std::string& text)
{
    if (!utils::IsClockTime(text))
        throw std::invalid_argument("Time: not a clock time: " + text);
    return boost::date_time::str_from_delimited_time_duration<time_duration, char>(text);
}

const char* const LocalTimePattern = "%I:%M %p";

} // namespace

Time::Time(int hours, int minutes, int seconds, const TimeZone& zone)
    : m_timeDuration(hours, minutes, seconds),
      m_timeZone(&zone),
      m_date(utils::Clock::LocalToday()),
      m_dateTime(m_date, m_timeDuration),
      m_localDateTime(m_date, m_timeDuration, zone.getTimeZone(),
                      boost::local_time::local_date_time::NOT_DATE_TIME_ON_ERROR)
{
}

Time::Time(const std::string& text, const TimeZone& zone)
    : m_timeDuration(ClockText(text)),
      m_timeZone(&zone),
      m_date(utils::Clock::LocalToday()),
      m_dateTime(m_date, m_timeDuration),
      m_localDateTime(m_date, m_timeDuration, zone.getTimeZone(),
                      boost::local_time::local_date_time::NOT_DATE_TIME_ON_ERROR)
{
}

Time::~Time() = default;

const time_duration& Time::getTimeDuration() const
{
    return m_timeDuration;
}

const TimeZone& Time::getTimeZone() const
{
    return *m_timeZone;
}

bool Time::operator==(const Time& other) const
{
    return m_timeDuration == other.m_timeDuration;
}

bool Time::operator!=(const Time& other) const
{
    return m_timeDuration != other.m_timeDuration;
}

std::string Time::operator-(const Time& other) const
{
    // Both ptimes sit on the same date, so only the times of day differ; %H:%M prints no sign and
    // drops seconds. Example: 09:30:00 - 11:15:00 gives 01:45.
    return Format(other.m_dateTime - m_dateTime, "%H:%M");
}

std::string Time::getLocalTime(const TimeZone& zone) const
{
    // Starts from the stored UTC instant, not the zoneless m_dateTime, so the clock reading
    // follows the target zone's offset.
    return Format(WallClock(m_localDateTime.utc_time(), zone.getTimeZone()), LocalTimePattern);
}

std::string Time::getLocalTime() const
{
    return getLocalTime(*m_timeZone);
}

std::string Time::getUniversalTime() const
{
    return Format(m_localDateTime.utc_time(), "%H:%M:%S");
}
