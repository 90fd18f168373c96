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

// A session of the stand-in installed in the client as a log-on leaves it,
// for the benchmark worlds that need one (the application: benchapplication.h).
namespace benchworld {

// Logs `userId` on without the log-on exchange: a session on the server, its
// key, the server's address and the user's record in the client.
inline void InstallSession(standin::StandinServer& server, int userId)
{
    const std::string key("\x6b\x65\x79\x2d\x6f\x66\x2d\x74\x68\x65\x2d\x62\x65\x6e\x63\x68", 16);
    const standin::Session session =
        server.store().createSession(userId, key, "2025-01-01T00:00:00", "2025-01-01 00:00:00");
    std::memcpy(ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->getEkey(), key.data(), key.size());
    MessageDispatcher::setServerName("127.0.0.1");
    MessageDispatcher::setServerPort(server.port());
    MessageDispatcher::setSessionId(session.sessionId);
    ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(*server.store().findUser(userId));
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
