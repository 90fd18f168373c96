#ifndef QUILLON_GUI_LOG_CLIENTLOGEVENT_H
#define QUILLON_GUI_LOG_CLIENTLOGEVENT_H

#include <string>

#include <QObject>

#include "logevent.h"

// What every audit line of the client carries besides the base pairs: the
// application as device, the server's port and address, and the session id.
// Its class name is the translation context of the detail labels.
class ClientLogEvent : public LogEvent
{
    Q_OBJECT

public:
    // Takes the server name, port and session id as they stand now, so that
    // the line describes the connection the audited message used.
    explicit ClientLogEvent(QObject* parent = nullptr);
    ~ClientLogEvent() override;

    // The catalogue text of a detail label (documentId, folderName, ...).
    static std::string label(const char* key);

protected:
    // Adds dpt and dst. The server name is resolved here, not when the event
    // is built, so that an event that writes no line costs no look-up; the
    // call operators call it only once the line is certain.
    void addConnectionPairs();

private:
    std::string m_serverName;
    int m_serverPort;
};

#endif
