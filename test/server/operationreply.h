#ifndef QUILLON_STANDIN_OPERATIONREPLY_H
#define QUILLON_STANDIN_OPERATIONREPLY_H

#include <optional>
#include <string>

#include "session.h"

namespace standin {

// What an operation answers: the error codes for the reply header and the
// plain payload. A log-on that opened a session names it; the reply then
// carries the new session's id.
struct OperationReply
{
    int majorErcode = 0;
    int minorErcode = 0;
    std::string payload;
    std::optional<Session> newSession;

    static OperationReply Error(int majorErcode)
    {
        OperationReply reply;
        reply.majorErcode = majorErcode;
        return reply;
    }
};

} // namespace standin

#endif
