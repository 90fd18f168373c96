#include "clientsettings.h"

#include <QSettings>
#include <QString>

namespace standin {

namespace {

// The client's identity, which names its settings store, and its keys.
const char* const CLIENT_ORGANIZATION = "Orrelby Inc";
const char* const CLIENT_APPLICATION = "QuillonClient";
const char* const SERVER_NAME_KEY = "NetworkSettings/ServerName";
const char* const SERVER_PORT_KEY = "NetworkSettings/ServerPort";

} // namespace

bool OfferClientSettings(unsigned short port)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(CLIENT_ORGANIZATION),
                       QString::fromLatin1(CLIENT_APPLICATION));
    if (settings.contains(QLatin1String(SERVER_NAME_KEY)) || settings.contains(QLatin1String(SERVER_PORT_KEY)))
        return false;
    settings.setValue(QLatin1String(SERVER_NAME_KEY), QStringLiteral("127.0.0.1"));
    settings.setValue(QLatin1String(SERVER_PORT_KEY), static_cast<unsigned int>(port));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace standin
