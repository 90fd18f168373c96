#ifndef QUILLON_TEST_SUPPORT_SCOPEDCLOCK_H
#define QUILLON_TEST_SUPPORT_SCOPEDCLOCK_H

#include <string>

#include "clock.h"
#include "scopedoverride.h"

namespace testing_support {

// Pins "now" for the lifetime of the object, and then puts back the clock
// that was in use before; the test moves it by hand.
class ScopedClock : public utils::Clock
{
public:
    explicit ScopedClock(TimePoint start);
    // "YYYY-MM-DD HH:MM:SS[.ffffff]" read as UTC.
    explicit ScopedClock(const std::string& utcText);
    ~ScopedClock() override;
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

    TimePoint now() const override { return m_now; }
    void set(TimePoint t) { m_now = t; }
    void set(const std::string& utcText);
    void advance(std::chrono::microseconds by) { m_now += by; }

    static TimePoint FromUtc(const std::string& utcText);

private:
    TimePoint m_now;
    ScopedOverride<utils::Clock> m_override;
};

} // namespace testing_support

#endif
