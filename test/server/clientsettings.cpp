/*
 * Offers the loopback address and a port to a desktop client by writing them into the client's Qt
 * user-scope settings, but only when neither the server name key nor the port key exists yet. When
 * either key exists, nothing is written, and the result says whether the stored pair already
 * points at this process (a loopback name and the same port) or somewhere else.
 */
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
const char* const LOOPBACK_ADDRESS = "127.0.0.1";

} // namespace

ClientSettingsOffer OfferClientSettings(unsigned short port)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(CLIENT_ORGANIZATION),
                       QString::fromLatin1(CLIENT_APPLICATION));
    const QLatin1String nameKey(SERVER_NAME_KEY);
    const QLatin1String portKey(SERVER_PORT_KEY);
    // Either key alone counts as the user's choice. A missing port leaves portRead false and a
    // missing name reads as empty, so both cases end in LeftAnotherServer.
    if (settings.contains(nameKey) || settings.contains(portKey)) {
        bool portRead = false;
        const unsigned int storedPort = settings.value(portKey).toUInt(&portRead);
        const QString storedName = settings.value(nameKey).toString().trimmed();
        const bool loopback = storedName == QLatin1String(LOOPBACK_ADDRESS)
            || storedName.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
        return loopback && portRead && storedPort == port ? ClientSettingsOffer::AlreadyThisServer
                                                          : ClientSettingsOffer::LeftAnotherServer;
    }
    settings.setValue(nameKey, QString::fromLatin1(LOOPBACK_ADDRESS));
    settings.setValue(portKey, static_cast<unsigned int>(port));
    // sync flushes the values now so that status() can report a failed write; any status other
    // than NoError is reported as LeftAnotherServer, not Stored.
    settings.sync();
    return settings.status() == QSettings::NoError ? ClientSettingsOffer::Stored
                                                   : ClientSettingsOffer::LeftAnotherServer;
}

} // namespace standin
