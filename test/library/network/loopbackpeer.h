#ifndef QUILLON_TEST_NETWORK_LOOPBACKPEER_H
#define QUILLON_TEST_NETWORK_LOOPBACKPEER_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace networktest {

// What the peer does with one accepted connection.
struct PeerAction
{
    enum class After
    {
        Close,     // close the connection
        Drain,     // keep it open, reading, until the client closes it
        Hold,      // keep it open without reading until the peer stops
    };

    bool readRequest = true; // read one whole request frame first
    std::string reply;       // bytes written after the request
    After after = After::Close;
    // When not 0: the reply goes out `step` bytes at a time, `pause` apart.
    std::size_t step = 0;
    std::chrono::milliseconds pause{0};
    // When not 0: the test's bound on the exchange. A reply still going out
    // that long after the request was read is cut off and the connection
    // closed, so that a client that fails to end a slow exchange itself
    // fails its case within the bound instead of hanging the suite.
    std::chrono::milliseconds cutOffAfter{0};

    static PeerAction Answer(std::string bytes) { return {true, std::move(bytes), After::Close}; }
    // Sends `bytes` (possibly none) and then never says anything more.
    static PeerAction Stall(std::string bytes = {}) { return {true, std::move(bytes), After::Drain}; }
    // Sends `bytes` `step` bytes at a time, `pause` apart; then closes.
    static PeerAction Trickle(std::string bytes, std::size_t step, std::chrono::milliseconds pause)
    {
        PeerAction action{true, std::move(bytes), After::Close};
        action.step = step;
        action.pause = pause;
        return action;
    }
    // The same action, cut off `bound` after the request was read.
    PeerAction cutOffAfterBound(std::chrono::milliseconds bound) const
    {
        PeerAction action = *this;
        action.cutOffAfter = bound;
        return action;
    }
    // Accepts and never reads, so the client's writes back up.
    static PeerAction NeverRead() { return {false, {}, After::Hold}; }
};

// A scripted server on 127.0.0.1 at a port of the system's choosing. It serves
// connections one after the other, the n-th with the n-th action of the script
// (the last action repeats), and records every request frame it reads.
class LoopbackPeer
{
public:
    explicit LoopbackPeer(std::vector<PeerAction> script)
        : m_script(std::move(script))
    {
        if (m_script.empty())
            throw std::invalid_argument("LoopbackPeer: empty script");
        m_listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (m_listenFd < 0)
            throw std::runtime_error("LoopbackPeer: socket");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t size = sizeof address;
        if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(m_listenFd, 64) != 0
            || ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        {
            ::close(m_listenFd);
            throw std::runtime_error("LoopbackPeer: bind/listen");
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { run(); });
    }

    explicit LoopbackPeer(PeerAction action)
        : LoopbackPeer(std::vector<PeerAction>{std::move(action)})
    {
    }

    ~LoopbackPeer()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
            if (m_clientFd >= 0)
                ::shutdown(m_clientFd, SHUT_RDWR);
        }
        m_stopped.notify_all();
        ::shutdown(m_listenFd, SHUT_RDWR);
        m_thread.join();
        ::close(m_listenFd);
    }

    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    unsigned short port() const { return m_port; }

    // Long runs (benchmarks) need not keep every request.
    void setRecording(bool recording)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_recording = recording;
    }

    std::vector<std::string> requests() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

    int connections() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_connections;
    }

    // How many replies the peer cut off at their action's bound: a client
    // that ends a slow exchange itself leaves it at 0.
    int cutOffs() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_cutOffs;
    }

private:
    static bool ReadExactly(int fd, char* buffer, std::size_t length)
    {
        std::size_t done = 0;
        while (done < length)
        {
            const ssize_t n = ::recv(fd, buffer + done, length - done, 0);
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    static std::uint32_t LittleEndian(const char* p)
    {
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        return std::uint32_t(u[0]) | std::uint32_t(u[1]) << 8 | std::uint32_t(u[2]) << 16 | std::uint32_t(u[3]) << 24;
    }

    // One request frame: the 80-byte header, then the five parts it announces.
    bool readRequest(int fd)
    {
        std::string frame(80, '\0');
        if (!ReadExactly(fd, &frame[0], 80))
            return false;
        std::uint64_t rest = 0;
        for (int offset = 60; offset < 80; offset += 4)
            rest += LittleEndian(&frame[offset]);
        if (rest > (std::uint64_t(1) << 31))
            return false;
        frame.resize(80 + rest);
        if (!ReadExactly(fd, &frame[80], rest))
            return false;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_recording)
            m_requests.push_back(std::move(frame));
        return true;
    }

    void serve(int fd, const PeerAction& action)
    {
        if (action.readRequest && !readRequest(fd))
            return;
        const auto cutOff = std::chrono::steady_clock::now() + action.cutOffAfter;
        std::size_t sent = 0;
        while (sent < action.reply.size())
        {
            if (action.cutOffAfter.count() > 0 && std::chrono::steady_clock::now() >= cutOff)
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                ++m_cutOffs;
                return;
            }
            if (action.step > 0 && sent > 0)
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                if (m_stopped.wait_for(lock, action.pause, [this] { return m_stopping; }))
                    return;
            }
            const std::size_t chunk =
                action.step > 0 ? std::min(action.step, action.reply.size() - sent) : action.reply.size() - sent;
            const ssize_t n = ::send(fd, action.reply.data() + sent, chunk, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<std::size_t>(n);
        }
        switch (action.after)
        {
        case PeerAction::After::Close:
            break;
        case PeerAction::After::Drain: {
            char sink[4096];
            while (::recv(fd, sink, sizeof sink, 0) > 0)
            {
            }
            break;
        }
        case PeerAction::After::Hold: {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_stopped.wait(lock, [this] { return m_stopping; });
            break;
        }
        }
    }

    void run()
    {
        for (std::size_t index = 0;; ++index)
        {
            const int fd = ::accept(m_listenFd, nullptr, nullptr);
            if (fd < 0)
                return;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stopping)
                {
                    ::close(fd);
                    return;
                }
                m_clientFd = fd;
                ++m_connections;
            }
            serve(fd, m_script[index < m_script.size() ? index : m_script.size() - 1]);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_clientFd = -1;
            }
            ::close(fd);
        }
    }

    std::vector<PeerAction> m_script;
    int m_listenFd = -1;
    unsigned short m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stopping = false;
    int m_clientFd = -1;
    int m_connections = 0;
    int m_cutOffs = 0;
    bool m_recording = true;
    std::vector<std::string> m_requests;
};

} // namespace networktest

#endif
