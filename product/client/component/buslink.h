#ifndef QUILLON_CLIENT_COMPONENT_BUSLINK_H
#define QUILLON_CLIENT_COMPONENT_BUSLINK_H

class QObject;

// One connection of the component bus between any two objects that carry the
// bus signals and slots (nodes, managers, windows), made by signature so that
// protected receive slots are reached as well. Direct delivery: the receiver
// runs before the emit returns, in the order the connections were made.
// Each returns whether the connection holds; a failure is not reported
// further.
namespace bus {

// sender.deliverEvent -> receiver.receiveEvent
bool ConnectEvent(const QObject* sender, const QObject* receiver);
// sender.deliverReply -> receiver.receiveReply
bool ConnectReply(const QObject* sender, const QObject* receiver);
// sender.deliverRequest -> receiver.receiveRequest
bool ConnectRequest(const QObject* sender, const QObject* receiver);

} // namespace bus

#endif
