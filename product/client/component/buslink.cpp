#include "buslink.h"

#include <QByteArray>
#include <QHash>
#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>

namespace bus {

namespace {

// The bus signatures, normalised once: looking a method up by its normalised
// signature needs no parse of the text and no look-up of its types by name,
// which connecting by a signature string does for every one of the hundred
// connections start-up makes.
const QByteArray& Signature(const char* text)
{
    static QHash<const char*, QByteArray> normalised;
    auto found = normalised.constFind(text);
    if (found == normalised.constEnd())
        found = normalised.insert(text, QMetaObject::normalizedSignature(text));
    return found.value();
}

QMetaMethod Method(const QObject* object, const char* signature, bool isSignal)
{
    const QMetaObject* meta = object->metaObject();
    const QByteArray& normalised = Signature(signature);
    const int index = isSignal ? meta->indexOfSignal(normalised.constData()) : meta->indexOfSlot(normalised.constData());
    return index < 0 ? QMetaMethod() : meta->method(index);
}

bool Connect(const QObject* sender, const char* signal, const QObject* receiver, const char* slot)
{
    if (sender == nullptr || receiver == nullptr)
        return false;
    const QMetaMethod from = Method(sender, signal, true);
    const QMetaMethod to = Method(receiver, slot, false);
    if (!from.isValid() || !to.isValid())
        return false;
    return static_cast<bool>(QObject::connect(sender, from, receiver, to));
}

} // namespace

bool ConnectEvent(const QObject* sender, const QObject* receiver)
{
    return Connect(sender, "deliverEvent(common::Evcode, common::Evcode, std::string)", receiver,
                   "receiveEvent(common::Evcode, common::Evcode, std::string)");
}

bool ConnectReply(const QObject* sender, const QObject* receiver)
{
    return Connect(sender,
                   "deliverReply(common::Opcode, common::Opcode, std::string, common::Ercode, common::Ercode, "
                   "std::string)",
                   receiver,
                   "receiveReply(common::Opcode, common::Opcode, std::string, common::Ercode, common::Ercode, "
                   "std::string)");
}

bool ConnectRequest(const QObject* sender, const QObject* receiver)
{
    return Connect(sender, "deliverRequest(common::Opcode, common::Opcode, std::string)", receiver,
                   "receiveRequest(common::Opcode, common::Opcode, std::string)");
}

} // namespace bus
