#ifndef QUILLON_BENCH_BENCHWORLD_H
#define QUILLON_BENCH_BENCHWORLD_H

#include <cstring>
#include <string>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "cryptographer.h"
#include "messagedispatcher.h"
#include "registry.h"
#include "standinserver.h"
#include "user3.pb.h"

// A session of the stand-in installed in the client as a log-on leaves it,
// for the benchmark worlds that need one (the application: benchapplication.h).
namespace benchworld {

// What a log-on leaves in the client: the server's address, the session and
// its key, the user's record. Each benchmark of a world enters its world's
// session when it starts, so that the benchmarks of other worlds, run in
// between (interleaved), leave no session of theirs behind.
struct Session
{
    std::string key;
    int port = 0;
    int sessionId = 0;
    kvis::data::User user;

    void enter() const
    {
        std::memcpy(ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->getEkey(), key.data(), key.size());
        MessageDispatcher::setServerName("127.0.0.1");
        MessageDispatcher::setServerPort(port);
        MessageDispatcher::setSessionId(sessionId);
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(user);
    }
};

// Logs `userId` on without the log-on exchange: a session on the server under
// a 16-byte key, entered at once.
inline Session InstallSession(standin::StandinServer& server, int userId,
                              const std::string& key = std::string("\x6b\x65\x79\x2d\x6f\x66\x2d\x74\x68\x65"
                                                                   "\x2d\x62\x65\x6e\x63\x68",
                                                                   16))
{
    Session session;
    session.key = key;
    session.port = server.port();
    session.sessionId =
        server.store().createSession(userId, key, "2025-01-01T00:00:00", "2025-01-01 00:00:00").sessionId;
    session.user = *server.store().findUser(userId);
    session.enter();
    return session;
}

// `count` users of the home group `groupId` straight into the table, hashing
// that many passwords would only slow the set-up: named and with passwords by
// their number, last name "Member" and the number, first name "Given".
inline void InsertUsers(standin::StandinServer& server, int groupId, int count)
{
    server.query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count)
                 + ") INSERT INTO users (user_group_id, user_name, user_last_name, user_first_name,"
                   " user_creation_date, password) SELECT "
                 + std::to_string(groupId)
                 + ", printf('%064d', i), 'Member' || i, 'Given', '2025-01-01 00:00:00', printf('%064d', i)"
                   " FROM n");
}

} // namespace benchworld

#endif
