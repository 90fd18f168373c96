/*
 * Stores the log-on server name, port and default time zone as three keys under one
 * NetworkSettings group. Each setter calls sync, so the change is written to the store before the
 * setter returns.
 */
#include "networksettings.h"

#include <QCoreApplication>
#include <QVariant>

namespace {

const char* const SERVER_NAME_KEY = "NetworkSettings/ServerName";
const char* const SERVER_PORT_KEY = "NetworkSettings/ServerPort";
const char* const DEFAULT_TIME_ZONE_KEY = "NetworkSettings/DefaultTimeZone";
const char* const FALLBACK_TIME_ZONE = "America/New_York";

} // namespace

// The organisation and application names are read here, so they must be set on QCoreApplication
// before any instance is made.
NetworkSettings::NetworkSettings()
    : QSettings(QSettings::NativeFormat, QSettings::UserScope,
                QCoreApplication::organizationName(), QCoreApplication::applicationName())
{
}

NetworkSettings::~NetworkSettings() = default;

QString NetworkSettings::getServerName() const
{
    return value(QLatin1String(SERVER_NAME_KEY)).toString();
}

void NetworkSettings::setServerName(const QString& serverName)
{
    setValue(QLatin1String(SERVER_NAME_KEY), serverName);
    sync();
}

unsigned int NetworkSettings::getServerPort() const
{
    bool ok = false;
    // An absent key yields the 0u default, so absent and unreadable values both come back as 0.
    const unsigned int port = value(QLatin1String(SERVER_PORT_KEY), 0u).toUInt(&ok);
    return ok ? port : 0u;
}

void NetworkSettings::setServerPort(unsigned int serverPort)
{
    setValue(QLatin1String(SERVER_PORT_KEY), serverPort);
    sync();
}

QString NetworkSettings::getDefaultTimeZone() const
{
    const QString timeZone = value(QLatin1String(DEFAULT_TIME_ZONE_KEY)).toString();
    return timeZone.isEmpty() ? QString::fromLatin1(FALLBACK_TIME_ZONE) : timeZone;
}

void NetworkSettings::setDefaultTimeZone(const QString& defaultTimeZone)
{
    setValue(QLatin1String(DEFAULT_TIME_ZONE_KEY), defaultTimeZone);
    sync();
}
