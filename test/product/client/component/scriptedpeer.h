#ifndef QUILLON_TEST_CLIENT_COMPONENT_SCRIPTEDPEER_H
#define QUILLON_TEST_CLIENT_COMPONENT_SCRIPTEDPEER_H

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace servertest {

using SessionKey = std::array<unsigned char, 16>;

// What the peer does with one connection, after it has read the request frame.
struct PeerStep
{
    enum class Kind
    {
        Reply,               // a whole reply frame
        Close,               // close without a word
        HeaderThenCut,       // a reply header announcing a code part, then part of it, then close
        ReplyUnderOtherKey,  // a whole reply frame whose tag fails under the client's key
    };

    Kind kind = Kind::Reply;
    std::int32_t majorErcode = 0;
    std::int32_t minorErcode = 0;
    std::int32_t sessionId = 0;
    std::string payload;
    // The key the request is read with and the reply is made under.
    SessionKey key{};

    static PeerStep Answer(std::string payload, std::int32_t sessionId = 0, std::int32_t majorErcode = 0,
                           std::int32_t minorErcode = 0, const SessionKey& key = SessionKey{});
    static PeerStep Of(Kind kind);
};

// A request frame as the peer read it.
struct ReceivedRequest
{
    std::int32_t majorOpcode = 0;
    std::int32_t minorOpcode = 0;
    std::int32_t sessionId = 0;
    // False when the code part did not verify under the step's key.
    bool decrypted = false;
    std::string payload;
};

// A scripted server on 127.0.0.1 at a port the system picks. It serves one
// connection after the other, the n-th with the n-th step; when the steps run
// out the last one repeats. Every request it reads is recorded.
class ScriptedPeer
{
public:
    explicit ScriptedPeer(std::vector<PeerStep> steps);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    unsigned short port() const { return m_port; }
    std::vector<ReceivedRequest> received() const;
    int connections() const { return m_connections; }

    // A port on 127.0.0.1 where nothing listens.
    static unsigned short ClosedPort();

private:
    void serve();
    void serveConnection(int fd, const PeerStep& step);

    std::vector<PeerStep> m_steps;
    int m_listenFd;
    unsigned short m_port;
    std::atomic<bool> m_stop;
    std::atomic<int> m_connections;
    mutable std::mutex m_mutex;
    std::vector<ReceivedRequest> m_received;
    std::thread m_thread;
};

} // namespace servertest

#endif
