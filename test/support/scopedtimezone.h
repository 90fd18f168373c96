#ifndef QUILLON_TEST_SUPPORT_SCOPEDTIMEZONE_H
#define QUILLON_TEST_SUPPORT_SCOPEDTIMEZONE_H

#include <optional>
#include <string>

namespace testing_support {

// Pins the machine's time zone (TZ) for the lifetime of the object.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const std::string& tz);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_previous;
};

} // namespace testing_support

#endif
