#ifndef QUILLON_NETWORK_MESSAGECHANNEL_H
#define QUILLON_NETWORK_MESSAGECHANNEL_H

#include <sys/uio.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include <ace/SOCK_Connector.h>
#include <ace/SOCK_Stream.h>
#include <ace/Time_Value.h>

// The TCP connection under one frame. Every operation on it is bounded in time,
// so a server that stops answering costs the caller a failed exchange, not a
// frozen GUI thread.
//
// The socket is non-blocking from its creation to its close, and every wait is
// one poll() against a deadline: a connection costs a handful of system calls,
// and no call ever switches the socket's mode.
//
// Deadlines. Connecting: the connect time-out. Sending and receiving, each
// counted from its first wait: no wait for the next bytes lasts longer than the
// transfer time-out, and the bytes must keep up with the minimum rate once the
// transfer time-out has passed (the whole reply is in within the transfer
// time-out plus its size at the minimum rate). A peer that stalls, or that
// trickles slower than the minimum rate, whatever length it announced, is cut
// off about one transfer time-out after the request went out; a large reply
// that keeps coming at the minimum rate or faster is read to its end.
class MessageChannel
{
public:
    // Upper bounds of one connection attempt and of the wait for a reply to
    // begin; tests may lower them with setTimeouts, the program with the
    // environment variables QUILLON_CONNECT_TIMEOUT_MS and
    // QUILLON_TRANSFER_TIMEOUT_MS.
    static constexpr std::chrono::milliseconds CONNECT_TIMEOUT{10000};
    static constexpr std::chrono::milliseconds TRANSFER_TIMEOUT{30000};
    // The slowest a request or reply may travel once under way, in bytes a
    // second: slow links still carry a large reply, a trickle cannot stretch
    // the wait.
    static constexpr std::uint32_t MINIMUM_RATE = 64u * 1024u;

    MessageChannel(unsigned short port, const char* host);
    virtual ~MessageChannel();
    MessageChannel(const MessageChannel&) = delete;
    MessageChannel& operator=(const MessageChannel&) = delete;

    // 0 when connected or under way, -1 when the name does not resolve or the
    // attempt failed at once. An attempt under way is finished by the first
    // send, which fails (connectFailed() then holds) when the connection is
    // refused or the connect time-out passes.
    int connect();
    // True when the last connection attempt turned out to fail during a send.
    bool connectFailed() const { return m_connectFailed; }

    unsigned short getPort() const { return m_port; }
    std::string getHost() const { return m_host; }
    ACE_SOCK_Connector& getSockConnector() { return m_sockConnector; }
    ACE_SOCK_Stream& getSockStream() { return m_sockStream; }

    // True once a deadline of this connection passed (connecting, sending or
    // receiving), as opposed to a refusal or a peer that closed.
    bool timedOut() const { return m_timedOut; }

    // Lowers the time-outs of every later channel; a value that is not above
    // zero or exceeds its constant leaves that time-out as it is.
    static void setTimeouts(std::chrono::milliseconds connectTimeout,
                            std::chrono::milliseconds transferTimeout);
    // Sets the minimum rate of every later channel (0 leaves it as it is).
    static void setMinimumRate(std::uint32_t bytesPerSecond);
    // Restores the defaults: the constants, lowered by the environment.
    static void resetTimeouts();
    static ACE_Time_Value getConnectTimeout();
    static ACE_Time_Value getTransferTimeout();
    static std::uint32_t getMinimumRate();

    // Tells of a connected socket whether its peer is known to keep silent.
    using SilentPeerProbe = bool (*)(int socket);
    // A test that runs its own server installs a probe: a wait on a peer that
    // server holds silent then ends as a time-out at once, and every other
    // wait keeps the full time-outs, whatever the load. Waits are then asked
    // in steps of at most PROBE_STEP, the probe asked before each. Null (the
    // program's own) leaves the deadlines alone.
    static void setSilentPeerProbe(SilentPeerProbe probe);
    static SilentPeerProbe silentPeerProbe();
    static constexpr std::chrono::milliseconds PROBE_STEP{20};

protected:
    // Writes all of `parts` before the send deadline: the bytes written, or -1
    // with as much written as went.
    long sendAll(const iovec* parts, int count);
    // Reads `length` bytes to `target`; returns how many arrived before the
    // peer closed, the connection failed or the reply's deadline passed.
    std::size_t receiveInto(char* target, std::size_t length);
    // Appends `length` bytes to `target`, which grows with the bytes as they
    // arrive, never by more than a step ahead of them; returns how many
    // arrived.
    std::size_t receiveAppend(std::string& target, std::size_t length);

    unsigned short m_port;
    std::string m_host;
    ACE_SOCK_Connector m_sockConnector;
    ACE_SOCK_Stream m_sockStream;

private:
    using TimePoint = std::chrono::steady_clock::time_point;

    // The bytes of one direction, for its deadline.
    struct Transfer
    {
        bool started = false;
        TimePoint start{};
        TimePoint lastProgress{};
        std::uint64_t bytes = 0;
    };

    // Waits until the socket is ready for `events`: the events poll()
    // reported, or 0 when the deadline passed (timedOut() then holds) or poll
    // failed.
    short waitFor(short events, TimePoint deadline);
    // The time by which `transfer` must make progress; its clock starts with
    // the first call.
    static TimePoint Deadline(Transfer& transfer);
    static void Progress(Transfer& transfer, std::size_t bytes);
    // One recv() of at most `length` bytes once the socket is readable: the
    // bytes read, 0 when nothing more will come.
    std::size_t receiveSome(char* target, std::size_t length);
    // The same, for a socket that poll() just found readable.
    std::size_t receiveReady(char* target, std::size_t length);
    void closeSocket();

    // Waits for an attempt under way until the connect deadline: true once
    // the connection is made.
    bool awaitConnection();
    bool m_connecting = false;
    bool m_connectFailed = false;
    TimePoint m_connectDeadline{};
    bool m_timedOut = false;
    Transfer m_sending;
    Transfer m_receiving;

    // Bytes read ahead of the part that asked for them: a small reply comes
    // off the socket in one call, header and parts together.
    static constexpr std::size_t READ_AHEAD = 16 * 1024;
    char m_readAhead[READ_AHEAD];
    std::size_t m_readAheadBegin = 0;
    std::size_t m_readAheadEnd = 0;
};

#endif
