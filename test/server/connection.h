#ifndef QUILLON_STANDIN_CONNECTION_H
#define QUILLON_STANDIN_CONNECTION_H

#include <chrono>
#include <functional>
#include <string>

namespace standin {

// One accepted TCP connection. Every read and write is bounded: by the time-out
// and by the server's stop signal, so a silent or stalled peer never holds the
// server thread. The time-out bounds each whole call, not the wait for the next
// bytes, so a peer that trickles a byte now and then cannot stretch it.
class Connection
{
public:
    enum class Status { Ok, Closed, TimedOut, Stopped, Failed };
    using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;

    // `now` reads the steady clock unless a test gives its own.
    Connection(int fd, int stopFd, std::chrono::milliseconds timeout, SteadyNow now = SteadyNow());
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Exactly `n` bytes, appended to `out`.
    Status read(std::size_t n, std::string& out);
    Status write(const std::string& bytes);
    // Writes `bytes` at about `bytesPerSecond`, a few bytes at a time, however
    // long that takes; ends early, with Closed, once the peer hangs up, or
    // with Stopped when the server stops.
    Status trickle(const std::string& bytes, int bytesPerSecond);
    // Ends the sending side and discards what the peer still sends, so that
    // unread request bytes do not reset the connection before the reply is read.
    void drainAndClose(std::size_t limit);
    // Hands the descriptor over; the connection no longer closes it.
    int release();

private:
    std::chrono::steady_clock::time_point deadline() const;
    Status wait(short events, std::chrono::steady_clock::time_point until);

    int m_fd;
    int m_stopFd;
    std::chrono::milliseconds m_timeout;
    SteadyNow m_now;
};

} // namespace standin

#endif
