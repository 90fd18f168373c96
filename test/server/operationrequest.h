#ifndef QUILLON_STANDIN_OPERATIONREQUEST_H
#define QUILLON_STANDIN_OPERATIONREQUEST_H

#include <optional>
#include <string>

#include "session.h"

namespace standin {

// A request as an operation sees it: its codes, the decrypted payload and,
// except for the log-on, the session it came under.
struct OperationRequest
{
    int majorOpcode = 0;
    int minorOpcode = 0;
    std::string payload;
    std::optional<Session> session;
};

} // namespace standin

#endif
