#ifndef QUILLON_BENCH_BENCHWORLD_H
#define QUILLON_BENCH_BENCHWORLD_H

#include <cstring>
#include <memory>
#include <string>

#include <QApplication>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "cryptographer.h"
#include "messagedispatcher.h"
#include "registry.h"
#include "standinserver.h"

// What the benchmark worlds share: the application the widgets need and a
// session of the stand-in installed in the client as a log-on leaves it.
namespace benchworld {

// A QApplication for the whole run, offscreen unless the caller chose a
// platform; null when one exists already.
inline std::unique_ptr<QApplication> EnsureApplication()
{
    if (QApplication::instance())
        return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quillon-bench";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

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

} // namespace benchworld

#endif
