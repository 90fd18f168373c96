/*
 * Fills the fields that every client audit line shares at construction, and adds the connection
 * pairs only when asked.
 */
#include "clientlogevent.h"

#include <cstdint>

#include <QCoreApplication>

#include "messagedispatcher.h"

// The port keeps only its low 16 bits, so 65616 is stored as 80.
ClientLogEvent::ClientLogEvent(QObject* parent)
    : LogEvent(parent)
    , m_serverName(MessageDispatcher::getServerName())
    , m_serverPort(MessageDispatcher::getServerPort() & 0xFFFF)
{
    m_cefDeviceVendor = QCoreApplication::organizationName().toUtf8().toStdString();
    m_cefDeviceProduct = QCoreApplication::applicationName().toUtf8().toStdString();
    m_cefDeviceVersion = QCoreApplication::applicationVersion().toUtf8().toStdString();
    const int sessionId = MessageDispatcher::getSessionId();
    // Only a positive session id is written; zero or a negative one leaves externalId out.
    if (sessionId > 0)
        addKeyValuePair("externalId", static_cast<std::int32_t>(sessionId));
}

ClientLogEvent::~ClientLogEvent() = default;

std::string ClientLogEvent::label(const char* key)
{
    return QCoreApplication::translate("ClientLogEvent", key).toUtf8().toStdString();
}

void ClientLogEvent::addConnectionPairs()
{
    // The port is known without the name service; an unresolvable name only
    // loses dst.
    if (m_serverPort != 0)
        addKeyValuePair("dpt", static_cast<std::int32_t>(m_serverPort));
    // Empty when the stored name is empty or does not resolve, and then dst is left out while dpt
    // may still stand.
    const std::string address = cef::NumericAddress(m_serverName);
    if (!address.empty())
        addKeyValuePair("dst", address);
}
