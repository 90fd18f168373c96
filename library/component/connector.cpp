/*
 * Relays each event, reply and request by re-emitting it unchanged on the matching deliver signal.
 * Construction registers the bus types, so queued links work too.
 */
#include "connector.h"

Connector::Connector(QObject* parent) : QObject(parent)
{
    common::RegisterBusTypes();
}

Connector::~Connector() = default;

void Connector::receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode,
                             const std::string& event)
{
    emit deliverEvent(majorEvcode, minorEvcode, event);
}

void Connector::receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                             const std::string& request, const common::Ercode majorErcode,
                             const common::Ercode minorErcode, const std::string& reply)
{
    // The request travels with its reply, so a node above can tell which of its requests is being
    // answered.
    emit deliverReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

void Connector::receiveRequest(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                               const std::string& request)
{
    emit deliverRequest(majorOpcode, minorOpcode, request);
}
