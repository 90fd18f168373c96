#include "buslink.h"

#include <QObject>

namespace bus {

bool ConnectEvent(const QObject* sender, const QObject* receiver)
{
    if (sender == nullptr || receiver == nullptr)
        return false;
    return static_cast<bool>(QObject::connect(
        sender, SIGNAL(deliverEvent(common::Evcode, common::Evcode, std::string)), receiver,
        SLOT(receiveEvent(common::Evcode, common::Evcode, std::string))));
}

bool ConnectReply(const QObject* sender, const QObject* receiver)
{
    if (sender == nullptr || receiver == nullptr)
        return false;
    return static_cast<bool>(QObject::connect(
        sender,
        SIGNAL(deliverReply(common::Opcode, common::Opcode, std::string, common::Ercode,
                            common::Ercode, std::string)),
        receiver,
        SLOT(receiveReply(common::Opcode, common::Opcode, std::string, common::Ercode,
                          common::Ercode, std::string))));
}

bool ConnectRequest(const QObject* sender, const QObject* receiver)
{
    if (sender == nullptr || receiver == nullptr)
        return false;
    return static_cast<bool>(QObject::connect(
        sender, SIGNAL(deliverRequest(common::Opcode, common::Opcode, std::string)), receiver,
        SLOT(receiveRequest(common::Opcode, common::Opcode, std::string))));
}

} // namespace bus
