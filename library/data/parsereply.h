#ifndef QUILLON_DATA_PARSEREPLY_H
#define QUILLON_DATA_PARSEREPLY_H

#include <string>

namespace google {
namespace protobuf {
class MessageLite;
}
} // namespace google

namespace data {

// Reads a reply payload into `reply`, replacing what it held. False when the
// bytes hold no whole reply; `reply` is then emptied, so that no half-read
// reply is ever used. A reply made on an arena (data::ArenaReply) keeps its
// records and texts there, which is what makes long listings parse quickly.
bool ParseReply(const std::string& bytes, google::protobuf::MessageLite& reply);

} // namespace data

#endif
