#ifndef QUILLON_DATABASE_LIB_CLOCK_H
#define QUILLON_DATABASE_LIB_CLOCK_H

#include <chrono>
#include <ctime>

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace utils {

// The single source of "now" for the whole client. Code never reads the system
// clock itself, so that tests can pin the current instant.
class Clock
{
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~Clock();
    virtual TimePoint now() const = 0;

    // The current instant of the installed clock (the system clock by default).
    static TimePoint Now();
    // The current instant as a UTC boost time with microsecond resolution.
    static boost::posix_time::ptime UniversalTime();
    // The current instant as calendar time (seconds since the epoch).
    static std::time_t Time();
    // The date of the current instant in the process's local time zone.
    static boost::gregorian::date LocalToday();

    // Installs `clock` (not owned); nullptr restores the system clock.
    static void setCurrent(const Clock* clock);
    static const Clock& current();
};

} // namespace utils

#endif
