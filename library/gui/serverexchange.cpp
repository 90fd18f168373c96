/*
 * Runs one synchronous exchange with the server. Exchange serializes the request, Dispatch sends
 * it to the installed peer when one is set or else through a MessageDispatcher, and the answer is
 * parsed into the caller's message. InstallPeer replaces the peer kept in a function-local static.
 */
#include "serverexchange.h"

#include <exception>
#include <utility>

#include <google/protobuf/message_lite.h>

#include "messagedispatcher.h"
#include "parsereply.h"

namespace serverexchange {

namespace {

Peer& InstalledPeer()
{
    // Made on first use; an empty std::function tests false, so the dispatcher is used until a
    // peer is installed.
    static Peer peer;
    return peer;
}

bool Dispatch(int majorOpcode, int minorOpcode, const std::string& request, std::string& reply)
{
    if (InstalledPeer())
        return InstalledPeer()(majorOpcode, minorOpcode, request, reply);
    try {
        MessageDispatcher dispatcher(majorOpcode, minorOpcode, request);
        if (!dispatcher.dispatch())
            return false;
        reply = dispatcher.getReply();
        return true;
    } catch (const std::exception&) {
        // A cipher failure is a failed exchange like any other; it must not
        // escape into the event loop.
        return false;
    }
}

} // namespace

bool Exchange(int majorOpcode, int minorOpcode, const google::protobuf::MessageLite& request,
              google::protobuf::MessageLite& reply)
{
    std::string payload;
    if (!request.SerializeToString(&payload))
        return false;
    std::string answer;
    if (!Dispatch(majorOpcode, minorOpcode, payload, answer))
        return false;
    // A dispatch that succeeded still fails here when its answer does not parse.
    return data::ParseReply(answer, reply);
}

void InstallPeer(Peer peer)
{
    InstalledPeer() = std::move(peer);
}

} // namespace serverexchange
