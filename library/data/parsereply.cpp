/*
 * Parses a reply payload into a message, clearing the message whenever parsing fails so no partial
 * reply survives.
 */
#include "parsereply.h"

#include <google/protobuf/message_lite.h>

namespace data {

bool ParseReply(const std::string& bytes, google::protobuf::MessageLite& reply)
{
    if (reply.ParseFromString(bytes))
        return true;
    reply.Clear();
    return false;
}

} // namespace data
