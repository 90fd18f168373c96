#include "scopedtimezone.h"

#include <cstdlib>
#include <ctime>

#include <QByteArray>
#include <QTimeZone>
#include <QtGlobal>

namespace testing_support {
namespace {

void applyTz()
{
    ::tzset();
    // Qt caches the system zone; make it read TZ again.
    (void)QTimeZone::systemTimeZone();
}

} // namespace

// Through the toolkit's own environment calls, which hold its lock: the Qt
// Test watchdog thread reads the environment while a test runs, and a bare
// setenv may move the environment under it.
ScopedTimeZone::ScopedTimeZone(const std::string& tz)
{
    if (qEnvironmentVariableIsSet("TZ"))
        m_previous = qgetenv("TZ").toStdString();
    qputenv("TZ", QByteArray::fromStdString(tz));
    applyTz();
}

ScopedTimeZone::~ScopedTimeZone()
{
    if (m_previous)
        qputenv("TZ", QByteArray::fromStdString(*m_previous));
    else
        qunsetenv("TZ");
    applyTz();
}

} // namespace testing_support
