#ifndef QUILLON_STANDIN_SESSION_H
#define QUILLON_STANDIN_SESSION_H

#include <string>

namespace standin {

// One row of the sessions table: the key that every frame of the session is
// encrypted under, and whose session it is.
struct Session
{
    int sessionId = 0;
    int userId = 0;
    std::string key; // 16 raw bytes
    std::string clientTimeStamp;
    std::string creationDate;
};

} // namespace standin

#endif
