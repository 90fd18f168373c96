#ifndef QUILLON_CORE_LIB_WALLCLOCKTIME_H
#define QUILLON_CORE_LIB_WALLCLOCKTIME_H

// The class is Time; its file is not named time.h, which would hide the C
// library's <time.h> from every file built with this folder on its include path.

#include <string>

#include <boost/date_time/local_time/local_date_time.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

class TimeZone;

// A wall-clock time of day in a region, placed on today's date, so that it
// can be shown as the same instant in other regions. A time that does not
// exist today in its region (skipped or doubled by a daylight-saving change)
// is not a date-time and shows as "not-a-date-time".
class Time
{
public:
    // `zone` must outlive the Time.
    Time(int hours, int minutes, int seconds, const TimeZone& zone);
    // "hh:mm:ss[.fff]", also with ",", "-" or "." between the parts; any other
    // text throws std::invalid_argument.
    Time(const std::string& text, const TimeZone& zone);
    ~Time();

    const boost::posix_time::time_duration& getTimeDuration() const;
    const TimeZone& getTimeZone() const;

    // Only the times of day count; dates and zones do not.
    bool operator==(const Time& other) const;
    bool operator!=(const Time& other) const;
    // The unsigned distance to `other` as "hh:mm".
    std::string operator-(const Time& other) const;

    // This instant on the wall clock of `zone`, "hh:mm AM".
    std::string getLocalTime(const TimeZone& zone) const;
    std::string getLocalTime() const;
    // This instant in UTC, "hh:mm:ss".
    std::string getUniversalTime() const;

private:
    boost::posix_time::time_duration m_timeDuration;
    const TimeZone* m_timeZone;
    boost::gregorian::date m_date;
    boost::posix_time::ptime m_dateTime;
    boost::local_time::local_date_time m_localDateTime;
};

#endif
