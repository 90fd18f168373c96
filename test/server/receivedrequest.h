#ifndef QUILLON_STANDIN_RECEIVEDREQUEST_H
#define QUILLON_STANDIN_RECEIVEDREQUEST_H

#include <string>

#include "frameheader.h"

namespace standin {

// What the server read of one request frame, kept for tests that check what a
// client sent.
struct ReceivedRequest
{
    FrameHeader header;
    std::string hmac;
    std::string ivec;
    std::string atag;
    std::string code;
    std::string body;
    bool decrypted = false;
    std::string payload; // the decrypted code part, when it decrypted
};

} // namespace standin

#endif
