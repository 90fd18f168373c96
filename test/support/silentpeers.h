#ifndef QUILLON_TEST_SUPPORT_SILENTPEERS_H
#define QUILLON_TEST_SUPPORT_SILENTPEERS_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "messagechannel.h"
#include "standinserver.h"

namespace testing_support {

// Whether the client's connected `socket` is one a stand-in of this process
// holds open and silent. Installed as the channel's probe, a client waiting on
// such a server gives up at once, as its time-out would have it, while every
// other wait keeps the program's full time-outs: a slow answer on a loaded
// machine is never taken for a lost one, and a silent server costs no time.
inline bool HeldSilentByAStandin(int socket)
{
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.ss_family != AF_INET)
        return false;
    return standin::StandinServer::AnyHoldsSilent(ntohs(reinterpret_cast<const sockaddr_in*>(&local)->sin_port));
}

// The program's own time-outs, with the probe above, for the life of the
// object; then what was in force before.
class SilentPeers
{
public:
    SilentPeers()
        : m_probe(MessageChannel::silentPeerProbe())
        , m_connectTimeout(MessageChannel::getConnectTimeout().msec())
        , m_transferTimeout(MessageChannel::getTransferTimeout().msec())
    {
        MessageChannel::resetTimeouts();
        MessageChannel::setSilentPeerProbe(&HeldSilentByAStandin);
    }
    ~SilentPeers()
    {
        MessageChannel::setSilentPeerProbe(m_probe);
        MessageChannel::setTimeouts(m_connectTimeout, m_transferTimeout);
    }
    SilentPeers(const SilentPeers&) = delete;
    SilentPeers& operator=(const SilentPeers&) = delete;

private:
    MessageChannel::SilentPeerProbe m_probe;
    std::chrono::milliseconds m_connectTimeout;
    std::chrono::milliseconds m_transferTimeout;
};

} // namespace testing_support

#endif
