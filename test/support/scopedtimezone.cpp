#include "scopedtimezone.h"

#include <cstdlib>
#include <ctime>

#include <QTimeZone>

namespace testing_support {
namespace {

void applyTz()
{
    ::tzset();
    // Qt caches the system zone; make it read TZ again.
    (void)QTimeZone::systemTimeZone();
}

} // namespace

ScopedTimeZone::ScopedTimeZone(const std::string& tz)
{
    if (const char* old = std::getenv("TZ"))
        m_previous = old;
    ::setenv("TZ", tz.c_str(), 1);
    applyTz();
}

ScopedTimeZone::~ScopedTimeZone()
{
    if (m_previous)
        ::setenv("TZ", m_previous->c_str(), 1);
    else
        ::unsetenv("TZ");
    applyTz();
}

} // namespace testing_support
