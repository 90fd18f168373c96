#ifndef QUILLON_STANDIN_REPLYFRAME_H
#define QUILLON_STANDIN_REPLYFRAME_H

#include <string>

#include "faultswitches.h"
#include "frameheader.h"
#include "operationreply.h"

namespace standin {
namespace replyframe {

// The bytes of the reply to `request`: the header (the request's codes, the
// reply's error codes, `sessionId`, the UTC time of now), then the HMAC, IV,
// tag, code and body parts. A non-empty payload is encrypted under `key` with
// a fresh IV; an empty one travels as an empty code part with zeroed IV and tag.
// The faults change or cut the bytes as they say (how they are paced is the
// server's business).
std::string Compose(const FrameHeader& request, int sessionId, const OperationReply& reply, const std::string& key,
                    const FaultSwitches& faults);

} // namespace replyframe
} // namespace standin

#endif
