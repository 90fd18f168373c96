#include "clock.h"

namespace utils {
namespace {

class SystemClock : public Clock
{
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
};

const SystemClock g_systemClock;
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
    static const boost::posix_time::ptime epoch(boost::gregorian::date(1970, 1, 1));
    return epoch + boost::posix_time::microseconds(sinceEpoch);
}

std::time_t Clock::Time()
{
    return std::chrono::system_clock::to_time_t(Now());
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
