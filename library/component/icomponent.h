#ifndef QUILLON_COMPONENT_ICOMPONENT_H
#define QUILLON_COMPONENT_ICOMPONENT_H

#include <string>

#include "buscodes.h"

// The bus interface: what every node, manager and window can receive. Events
// and replies travel up the bus, requests travel down; payloads are serialized
// schema messages, or empty.
class IComponent
{
public:
    virtual ~IComponent();

    virtual void receiveEvent(const common::Evcode majorEvcode,
                              const common::Evcode minorEvcode = 1,
                              const std::string& event = std::string()) = 0;
    virtual void receiveReply(const common::Opcode majorOpcode,
                              const common::Opcode minorOpcode = 1,
                              const std::string& request = std::string(),
                              const common::Ercode majorErcode = 0,
                              const common::Ercode minorErcode = 0,
                              const std::string& reply = std::string()) = 0;
    virtual void receiveRequest(const common::Opcode majorOpcode,
                                const common::Opcode minorOpcode = 1,
                                const std::string& request = std::string()) = 0;
};

#endif
