#ifndef QUILLON_CLIENT_COMPONENT_ABSTRACTSERVERCOMPONENT_H
#define QUILLON_CLIENT_COMPONENT_ABSTRACTSERVERCOMPONENT_H

#include <string>

#include "component.h"

// The bus node that turns requests into exchanges with the server. Every
// request that reaches it takes the general path: one blocking exchange under
// the wait cursor, and exactly one reply up the bus.
class AbstractServerComponent : public Component
{
    Q_OBJECT

public:
    explicit AbstractServerComponent(QObject* parent = nullptr);
    ~AbstractServerComponent() override;

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string()) override;

protected:
    // The general path. The reply carries the request's own codes and payload,
    // the server's error codes and its reply payload; when no usable reply came
    // (no connection, a broken or undecryptable frame, a failure of the
    // exchange itself) it carries (-1, 1) and an empty payload.
    virtual void defaultRequestHandler(const common::Opcode majorOpcode,
                                       const common::Opcode minorOpcode,
                                       const std::string& request);
};

#endif // QUILLON_CLIENT_COMPONENT_ABSTRACTSERVERCOMPONENT_H
