#ifndef QUILLON_GUI_SERVEREXCHANGE_H
#define QUILLON_GUI_SERVEREXCHANGE_H

#include <functional>
#include <string>

namespace google {
namespace protobuf {
class MessageLite;
}
} // namespace google

// The synchronous exchanges that dialogs, pickers and wizard pages run with
// the server outside the bus: no audit line, no other window sees them.
namespace serverexchange {

// Stands in for the server in tests: gets the opcodes and the request
// payload, fills the reply payload, and says whether a reply frame arrived.
using Peer = std::function<bool(int majorOpcode, int minorOpcode, const std::string& request,
                                std::string& reply)>;

// One exchange. Any failure (serializing, the exchange itself, a reply that
// does not parse, which leaves `reply` empty) is false; a reply that parses
// counts whatever its error codes say. A listing's reply is best read into a
// data::ArenaReply's mutableReply().
bool Exchange(int majorOpcode, int minorOpcode, const google::protobuf::MessageLite& request,
              google::protobuf::MessageLite& reply);

// Puts `peer` in the place of the dispatcher; an empty one restores it.
void InstallPeer(Peer peer);

} // namespace serverexchange

#endif // QUILLON_GUI_SERVEREXCHANGE_H
