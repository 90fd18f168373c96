#ifndef QUILLON_CORE_LIB_NETWORKSETTINGS_H
#define QUILLON_CORE_LIB_NETWORKSETTINGS_H

#include <QSettings>
#include <QString>

// The server name, port and default time zone of the log-on, in the same
// store as Settings. Nothing is validated here: a port is checked with
// network::IsValidPort where it is used or shown.
class NetworkSettings : public QSettings
{
public:
    NetworkSettings();
    ~NetworkSettings() override;

    QString getServerName() const;
    void setServerName(const QString& serverName);

    // A stored value that is not an unsigned number reads as 0.
    unsigned int getServerPort() const;
    void setServerPort(unsigned int serverPort);

    // An empty or absent value reads as "America/New_York".
    QString getDefaultTimeZone() const;
    void setDefaultTimeZone(const QString& defaultTimeZone);
};

#endif
