#ifndef QUILLON_CLIENT_COMPONENT_SERVERCOMPONENT_H
#define QUILLON_CLIENT_COMPONENT_SERVERCOMPONENT_H

#include <string>

#include "abstractservercomponent.h"

// The client's server component: it serves the server operations (majors 3 to
// 64 less those that name no bus operation), runs the log-on key exchange for
// major 3 and stamps the modification date into message updates (major 61).
// Every request it takes is answered by exactly one reply; the others pass
// without a trace.
class ServerComponent : public AbstractServerComponent
{
    Q_OBJECT

public:
    explicit ServerComponent(QObject* parent = nullptr);
    ~ServerComponent() override;

    // The log-on: one exchange under the current (all-zero) key; when the
    // server accepted the user, the session key, session id, creation date and
    // user are all validated first and then installed together.
    void authenticateUserRequestHandler(const common::Opcode majorOpcode,
                                        const common::Opcode minorOpcode,
                                        const std::string& request);
    // Stamps the current UTC time as the message's modification date, then
    // takes the general path with the stamped payload.
    void updateMessageRequestHandler(const common::Opcode majorOpcode,
                                     const common::Opcode minorOpcode,
                                     const std::string& request);

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string()) override;
};

#endif // QUILLON_CLIENT_COMPONENT_SERVERCOMPONENT_H
