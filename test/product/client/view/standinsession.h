#ifndef QUILLON_TEST_VIEW_STANDINSESSION_H
#define QUILLON_TEST_VIEW_STANDINSESSION_H

#include <cstring>
#include <string>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "cryptographer.h"
#include "messagedispatcher.h"
#include "registry.h"
#include "standinserver.h"

namespace standinsession {

// What a successful log-on leaves behind, without the log-on: a session of
// `userId` on the stand-in, its key for the cipher, its id for the dispatcher
// and the user's record in the registry.
inline void LogOnAs(standin::StandinServer& server, int userId)
{
    std::string key("\x10\x21\x32\x43\x54\x65\x76\x87\x98\xa9\xba\xcb\xdc\xed\xfe", 15);
    key.push_back(static_cast<char>(userId));
    const int sessionId =
        server.store().createSession(userId, key, "2025-03-04T05:06:07", "2025-03-04 05:06:07").sessionId;
    std::memcpy(ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->getEkey(), key.data(), 16);
    MessageDispatcher::setServerName("127.0.0.1");
    MessageDispatcher::setServerPort(server.port());
    MessageDispatcher::setSessionId(sessionId);
    ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(*server.store().findUser(userId));
}

inline int UserId(standin::StandinServer& server, const std::string& lastName)
{
    const auto rows = server.query("SELECT user_id FROM users WHERE user_last_name = '" + lastName + "'");
    return rows.empty() ? 0 : std::stoi(rows.front().front());
}

} // namespace standinsession

#endif
