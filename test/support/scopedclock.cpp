/*
 * Pins a clock at a given time and installs it as the current clock while it lives. m_override is
 * declared after m_now, so the clock already holds its time when it is installed.
 */
#include "scopedclock.h"

#include <stdexcept>

#include <boost/date_time/posix_time/posix_time.hpp>

namespace testing_support {

ScopedClock::ScopedClock(TimePoint start)
    : m_now(start)
    , m_override(*this)
{
}

ScopedClock::ScopedClock(const std::string& utcText) : ScopedClock(FromUtc(utcText)) {}

ScopedClock::~ScopedClock() = default;

void ScopedClock::set(const std::string& utcText)
{
    m_now = FromUtc(utcText);
}

ScopedClock::TimePoint ScopedClock::FromUtc(const std::string& utcText)
{
    const boost::posix_time::ptime t = boost::posix_time::time_from_string(utcText);
    if (t.is_special())
        throw std::invalid_argument("ScopedClock: not a time: " + utcText);
    static const boost::posix_time::ptime epoch(boost::gregorian::date(1970, 1, 1));
    // For 1970-01-02 00:00:00 this gives 86400000000 microseconds, then casts to the clock's own
    // duration.
    const auto us = (t - epoch).total_microseconds();
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::microseconds(us)));
}

} // namespace testing_support
