/*
 * Holds the process-wide installed clock, a system-clock instance by default, and derives every
 * static reading from it; UniversalTime, Time and LocalToday all go through Now, so a pinned clock
 * moves them together.
 */
#include "clock.h"

#include <stdexcept>

#include <boost/date_time/c_local_time_adjustor.hpp>

namespace utils {
namespace {

class SystemClock : public Clock
{
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
};

const SystemClock g_systemClock;
// Not owned; an installed clock must outlive its use.
const Clock* g_current = &g_systemClock;

} // namespace

Clock::~Clock() = default;

Clock::TimePoint Clock::Now()
{
    return g_current->now();
}

boost::posix_time::ptime Clock::UniversalTime()
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<microseconds>(Now().time_since_epoch()).count();
    // Adding the microsecond count to the epoch keeps full resolution: 1.5 s past the epoch gives
    // 1970-01-01 00:00:01.500000.
    static const boost::posix_time::ptime epoch(boost::gregorian::date(1970, 1, 1));
    return epoch + boost::posix_time::microseconds(sinceEpoch);
}

std::time_t Clock::Time()
{
    return std::chrono::system_clock::to_time_t(Now());
}

boost::gregorian::date Clock::LocalToday()
{
    const boost::posix_time::ptime now = UniversalTime();
    try {
        return boost::date_time::c_local_adjustor<boost::posix_time::ptime>::utc_to_local(now).date();
    } catch (const std::out_of_range&) {
        // A clock before 1970 (only ever a pinned one) has no local time.
        return now.date();
    }
}

void Clock::setCurrent(const Clock* clock)
{
    g_current = clock ? clock : &g_systemClock;
}

const Clock& Clock::current()
{
    return *g_current;
}

} // namespace utils
