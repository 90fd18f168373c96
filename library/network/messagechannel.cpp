#include "messagechannel.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <ace/INET_Addr.h>

namespace {

// A part grows by what has arrived of it so far, at least by this much: the
// string doubles while a large reply keeps coming, and a peer that announces
// much and sends little costs no more than it sent and one step.
constexpr std::size_t GROWTH_STEP = 64 * 1024;

// A lowered value from the environment, or `fallback`.
std::chrono::milliseconds EnvironmentTimeout(const char* name, std::chrono::milliseconds fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (*end != '\0' || value <= 0 || value > fallback.count())
        return fallback;
    return std::chrono::milliseconds(value);
}

std::chrono::milliseconds DefaultConnectTimeout()
{
    return EnvironmentTimeout("QUILLON_CONNECT_TIMEOUT_MS", MessageChannel::CONNECT_TIMEOUT);
}

std::chrono::milliseconds DefaultTransferTimeout()
{
    return EnvironmentTimeout("QUILLON_TRANSFER_TIMEOUT_MS", MessageChannel::TRANSFER_TIMEOUT);
}

std::chrono::milliseconds g_connectTimeout = DefaultConnectTimeout();
std::chrono::milliseconds g_transferTimeout = DefaultTransferTimeout();
std::uint32_t g_minimumRate = MessageChannel::MINIMUM_RATE;
std::atomic<MessageChannel::SilentPeerProbe> g_silentPeerProbe{nullptr};

ACE_Time_Value ToTimeValue(std::chrono::milliseconds value)
{
    ACE_Time_Value result;
    result.msec(static_cast<long>(value.count()));
    return result;
}

// The errors of an attempt that never became a connection.
bool ConnectionNotMade(int error)
{
    switch (error)
    {
    case ECONNREFUSED:
    case ETIMEDOUT:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case EHOSTDOWN:
    case ENETDOWN:
        return true;
    default:
        return false;
    }
}

// How long `bytes` take at the minimum rate.
std::chrono::microseconds AtMinimumRate(std::uint64_t bytes)
{
    return std::chrono::microseconds(bytes * 1000000u / g_minimumRate);
}

} // namespace

MessageChannel::MessageChannel(unsigned short port, const char* host)
    : m_port(port)
    , m_host(host ? host : "")
{
}

MessageChannel::~MessageChannel()
{
    // close() alone ends both directions.
    closeSocket();
}

int MessageChannel::connect()
{
    m_timedOut = false;
    m_connecting = false;
    m_connectFailed = false;
    // An empty name would otherwise be read as "any address", which reaches
    // this very machine.
    if (m_host.empty())
        return -1;
    // The name is looked up anew for every exchange.
    ACE_INET_Addr address;
    if (address.set(m_port, m_host.c_str(), 1, AF_UNSPEC) == -1)
        return -1;

    closeSocket();
    const int fd = ::socket(address.get_type(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    m_sockStream.set_handle(fd);
    if (::connect(fd, static_cast<const sockaddr*>(address.get_addr()), address.get_size()) == 0)
        return 0;
    if (errno != EINPROGRESS && errno != EINTR)
    {
        closeSocket();
        return -1;
    }
    // The attempt goes on while the request is written: on a near server it
    // is over by now, and the first write tells. A write that would wait
    // waits for the connection within the connect time-out.
    m_connecting = true;
    m_connectDeadline = std::chrono::steady_clock::now() + g_connectTimeout;
    return 0;
}

bool MessageChannel::awaitConnection()
{
    // poll() tells the outcome: a refused or failed attempt shows as an
    // error or a hang-up, a made connection as writable.
    const short ready = waitFor(POLLOUT, m_connectDeadline);
    m_connecting = false;
    if (ready <= 0 || (ready & (POLLERR | POLLHUP)) != 0)
    {
        m_connectFailed = true;
        return false;
    }
    return true;
}

void MessageChannel::closeSocket()
{
    if (m_sockStream.get_handle() != ACE_INVALID_HANDLE)
        m_sockStream.close();
}

short MessageChannel::waitFor(short events, TimePoint deadline)
{
    const int fd = m_sockStream.get_handle();
    const SilentPeerProbe probe = g_silentPeerProbe.load();
    for (;;)
    {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // A peer held silent may have written before it fell silent: what is
        // there is taken first.
        const bool silent = left.count() > 0 && probe != nullptr && probe(fd);
        if (silent)
        {
            pollfd ready{fd, events, 0};
            if (::poll(&ready, 1, 0) > 0)
                return ready.revents;
        }
        if (left.count() <= 0 || silent)
        {
            m_timedOut = true;
            // What the event log's lines name as the cause.
            errno = ETIMEDOUT;
            return 0;
        }
        long long wait = std::min<long long>(left.count(), INT_MAX);
        if (probe != nullptr)
            wait = std::min<long long>(wait, PROBE_STEP.count());
        pollfd ready{fd, events, 0};
        const int n = ::poll(&ready, 1, static_cast<int>(wait));
        // An error or a hang-up counts as ready: the call that follows says which.
        if (n > 0)
            return ready.revents;
        if (n < 0 && errno != EINTR)
            return 0;
    }
}

long MessageChannel::sendAll(const iovec* parts, int count)
{
    iovec pending[8];
    if (count < 0 || count > 8)
        return -1;
    std::uint64_t total = 0;
    for (int i = 0; i < count; ++i)
    {
        pending[i] = parts[i];
        total += parts[i].iov_len;
    }
    msghdr message{};
    message.msg_iov = pending;
    message.msg_iovlen = static_cast<std::size_t>(count);
    std::uint64_t sent = 0;
    while (sent < total)
    {
        const ssize_t n = ::sendmsg(m_sockStream.get_handle(), &message, MSG_NOSIGNAL);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            if (m_connecting)
            {
                // Still connecting, or the attempt's own failure.
                if (errno == EAGAIN || errno == EWOULDBLOCK)
                {
                    if (awaitConnection())
                        continue;
                    return -1;
                }
                m_connecting = false;
                if (ConnectionNotMade(errno))
                {
                    m_connectFailed = true;
                    return -1;
                }
            }
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(POLLOUT, Deadline(m_sending)) != 0)
                continue;
            return -1;
        }
        m_connecting = false;
        sent += static_cast<std::uint64_t>(n);
        Progress(m_sending, static_cast<std::size_t>(n));
        // Skip what went out; the rest goes with the next call.
        std::size_t done = static_cast<std::size_t>(n);
        while (message.msg_iovlen > 0 && done >= message.msg_iov->iov_len)
        {
            done -= message.msg_iov->iov_len;
            ++message.msg_iov;
            --message.msg_iovlen;
        }
        if (message.msg_iovlen > 0)
        {
            message.msg_iov->iov_base = static_cast<char*>(message.msg_iov->iov_base) + done;
            message.msg_iov->iov_len -= done;
        }
    }
    return static_cast<long>(sent);
}

MessageChannel::TimePoint MessageChannel::Deadline(Transfer& transfer)
{
    if (!transfer.started)
    {
        transfer.started = true;
        transfer.start = transfer.lastProgress = std::chrono::steady_clock::now();
    }
    return std::min(transfer.lastProgress + g_transferTimeout,
                    transfer.start + g_transferTimeout + AtMinimumRate(transfer.bytes));
}

void MessageChannel::Progress(Transfer& transfer, std::size_t bytes)
{
    transfer.bytes += bytes;
    transfer.lastProgress = std::chrono::steady_clock::now();
}

std::size_t MessageChannel::receiveSome(char* target, std::size_t length)
{
    return waitFor(POLLIN, Deadline(m_receiving)) != 0 ? receiveReady(target, length) : 0;
}

std::size_t MessageChannel::receiveReady(char* target, std::size_t length)
{
    for (;;)
    {
        const ssize_t n = ::recv(m_sockStream.get_handle(), target, length, 0);
        if (n > 0)
        {
            Progress(m_receiving, static_cast<std::size_t>(n));
            return static_cast<std::size_t>(n);
        }
        if (n == 0)
            return 0;
        if (errno == EINTR)
            continue;
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(POLLIN, Deadline(m_receiving)) != 0)
            continue;
        return 0;
    }
}

std::size_t MessageChannel::receiveInto(char* target, std::size_t length)
{
    std::size_t done = std::min(length, m_readAheadEnd - m_readAheadBegin);
    std::memcpy(target, m_readAhead + m_readAheadBegin, done);
    m_readAheadBegin += done;
    while (done < length)
    {
        const std::size_t wanted = length - done;
        if (wanted >= READ_AHEAD)
        {
            const std::size_t n = receiveSome(target + done, wanted);
            if (n == 0)
                break;
            done += n;
            continue;
        }
        // Whatever else has come is kept for the parts that follow.
        const std::size_t n = receiveSome(m_readAhead, READ_AHEAD);
        if (n == 0)
            break;
        const std::size_t used = std::min(wanted, n);
        std::memcpy(target + done, m_readAhead, used);
        done += used;
        m_readAheadBegin = used;
        m_readAheadEnd = n;
    }
    return done;
}

std::size_t MessageChannel::receiveAppend(std::string& target, std::size_t length)
{
    const std::size_t start = target.size();
    std::size_t done = std::min(length, m_readAheadEnd - m_readAheadBegin);
    target.append(m_readAhead + m_readAheadBegin, done);
    m_readAheadBegin += done;
    while (done < length)
    {
        const std::size_t wanted = length - done;
        if (wanted < READ_AHEAD)
        {
            const std::size_t old = target.size();
            target.resize(old + wanted);
            const std::size_t n = receiveInto(&target[old], wanted);
            target.resize(old + n);
            done += n;
            break;
        }
        // Room only once bytes are there to fill it.
        if (waitFor(POLLIN, Deadline(m_receiving)) == 0)
            break;
        const std::size_t step = std::min(wanted, std::max(done, GROWTH_STEP));
        const std::size_t old = target.size();
        target.resize(old + step);
        const std::size_t n = receiveReady(&target[old], step);
        target.resize(old + n);
        if (n == 0)
            break;
        done += n;
    }
    return target.size() - start;
}

void MessageChannel::setTimeouts(std::chrono::milliseconds connectTimeout,
                                 std::chrono::milliseconds transferTimeout)
{
    if (connectTimeout.count() > 0 && connectTimeout <= CONNECT_TIMEOUT)
        g_connectTimeout = connectTimeout;
    if (transferTimeout.count() > 0 && transferTimeout <= TRANSFER_TIMEOUT)
        g_transferTimeout = transferTimeout;
}

void MessageChannel::setMinimumRate(std::uint32_t bytesPerSecond)
{
    if (bytesPerSecond > 0)
        g_minimumRate = bytesPerSecond;
}

void MessageChannel::resetTimeouts()
{
    g_connectTimeout = DefaultConnectTimeout();
    g_transferTimeout = DefaultTransferTimeout();
    g_minimumRate = MINIMUM_RATE;
}

ACE_Time_Value MessageChannel::getConnectTimeout()
{
    return ToTimeValue(g_connectTimeout);
}

ACE_Time_Value MessageChannel::getTransferTimeout()
{
    return ToTimeValue(g_transferTimeout);
}

std::uint32_t MessageChannel::getMinimumRate()
{
    return g_minimumRate;
}

void MessageChannel::setSilentPeerProbe(SilentPeerProbe probe)
{
    g_silentPeerProbe.store(probe);
}

MessageChannel::SilentPeerProbe MessageChannel::silentPeerProbe()
{
    return g_silentPeerProbe.load();
}
