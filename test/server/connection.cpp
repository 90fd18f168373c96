/*
 * Wraps one accepted socket in non-blocking mode and gives it reads, writes, paced writes and a
 * draining close. read, write and drainAndClose are each bounded by one deadline taken at the
 * start of the call. Every wait polls the socket together with the stop descriptor, and activity
 * on the stop descriptor ends the wait with Stopped. The clock can be injected so tests can move
 * time, and release hands the descriptor out so that the destructor leaves it open.
 */
#include "connection.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace standin {

Connection::Connection(int fd, int stopFd, std::chrono::milliseconds timeout, SteadyNow now)
    : m_fd(fd), m_stopFd(stopFd), m_timeout(timeout), m_now(std::move(now))
{
    if (!m_now)
        m_now = [] { return std::chrono::steady_clock::now(); };
    // Non-blocking mode makes recv and send return EAGAIN instead of blocking past the deadline;
    // if F_GETFL fails, the mode is left as it was.
    const int flags = fcntl(m_fd, F_GETFL, 0);
    if (flags >= 0 && (flags & O_NONBLOCK) == 0)
        fcntl(m_fd, F_SETFL, flags | O_NONBLOCK);
}

Connection::~Connection()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::chrono::steady_clock::time_point Connection::deadline() const
{
    return m_now() + m_timeout;
}

Connection::Status Connection::wait(short events, std::chrono::steady_clock::time_point until)
{
    for (;;) {
        // The remaining time is recomputed on every turn, so a retry after EINTR never waits past
        // the original deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - m_now());
        if (left.count() <= 0)
            return Status::TimedOut;
        pollfd fds[2] = {{m_fd, events, 0}, {m_stopFd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return Status::Failed;
        }
        if (ready == 0)
            return Status::TimedOut;
        // The stop descriptor is tested before the socket, so a stop wins when both are ready at
        // once.
        if (fds[1].revents != 0)
            return Status::Stopped;
        if (fds[0].revents != 0)
            return Status::Ok;
    }
}

Connection::Status Connection::read(std::size_t n, std::string& out)
{
    const auto until = deadline();
    std::size_t done = 0;
    const std::size_t start = out.size();
    // out grows by n up front and is cut back to start + done on every early return, so a partial
    // read still appends what arrived; for example, asked for 8 bytes with 3 received before a
    // close, out ends 3 bytes longer.
    out.resize(start + n);
    // Bytes that are there already are taken without a wait; poll only when
    // the socket has nothing.
    bool wait = false;
    while (done < n) {
        if (m_now() >= until) {
            out.resize(start + done);
            return Status::TimedOut;
        }
        if (wait) {
            const Status status = this->wait(POLLIN, until);
            if (status != Status::Ok) {
                out.resize(start + done);
                return status;
            }
        }
        const ssize_t got = ::recv(m_fd, &out[start + done], n - done, 0);
        if (got == 0) {
            out.resize(start + done);
            return Status::Closed;
        }
        if (got < 0) {
            wait = errno == EAGAIN || errno == EWOULDBLOCK;
            if (wait || errno == EINTR)
                continue;
            out.resize(start + done);
            return Status::Failed;
        }
        wait = false;
        done += static_cast<std::size_t>(got);
    }
    return Status::Ok;
}

Connection::Status Connection::write(const std::string& bytes)
{
    const auto until = deadline();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const Status status = wait(POLLOUT, until);
        if (status != Status::Ok)
            return status;
        // MSG_NOSIGNAL keeps a peer that hung up from raising SIGPIPE; the error comes back from
        // send instead and ends the call as Failed.
        const ssize_t sent = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return Status::Failed;
        }
        done += static_cast<std::size_t>(sent);
    }
    return Status::Ok;
}

Connection::Status Connection::trickle(const std::string& bytes, int bytesPerSecond)
{
    if (bytesPerSecond <= 0)
        return write(bytes);
    // About twenty steps a second, never less than one byte a step.
    const std::size_t step = std::max<std::size_t>(1, static_cast<std::size_t>(bytesPerSecond) / 20);
    // Example: 1000 bytes per second gives a step of 50 bytes and a pause of 50 ms; 10 bytes per
    // second gives a step of 1 byte and a pause of 100 ms.
    const auto pause = std::chrono::milliseconds(1000 * static_cast<long long>(step) / bytesPerSecond);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t n = std::min(step, bytes.size() - done);
        // Each step is a whole write with its own fresh deadline, so the time-out bounds one step,
        // not the whole trickle.
        const Status status = write(bytes.substr(done, n));
        if (status != Status::Ok)
            return status;
        done += n;
        if (done == bytes.size())
            break;
        // The pause is also the time to notice a client that gave up.
        pollfd fds[2] = {{m_fd, POLLRDHUP, 0}, {m_stopFd, POLLIN, 0}};
        // POLLRDHUP reports a peer that closed its side during the pause; an EINTR only shortens
        // the pause, and the next step follows.
        const int ready = ::poll(fds, 2, static_cast<int>(pause.count()));
        if (ready < 0 && errno != EINTR)
            return Status::Failed;
        if (ready > 0 && fds[1].revents != 0)
            return Status::Stopped;
        if (ready > 0 && fds[0].revents != 0)
            return Status::Closed;
    }
    return Status::Ok;
}

void Connection::drainAndClose(std::size_t limit)
{
    ::shutdown(m_fd, SHUT_WR);
    char buffer[4096];
    const auto until = deadline();
    std::size_t drained = 0;
    // Draining stops at limit bytes, at the peer's close, on a recv error, or when the deadline or
    // a stop ends the wait; a limit of 0 closes at once, and the socket is closed in every case.
    while (drained < limit && wait(POLLIN, until) == Status::Ok) {
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            break;
        }
        drained += static_cast<std::size_t>(got);
    }
    ::close(m_fd);
    m_fd = -1;
}

int Connection::release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

} // namespace standin
