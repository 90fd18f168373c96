#include "pollwatch.h"

#include <dlfcn.h>
#include <poll.h>
#include <sys/socket.h>

#include <climits>

namespace {

thread_local testing_support::PollWatch* t_watch = nullptr;

using PollFunction = int (*)(pollfd*, nfds_t, int);

PollFunction RealPoll()
{
    static const PollFunction real = reinterpret_cast<PollFunction>(::dlsym(RTLD_NEXT, "poll"));
    return real;
}

bool IsNetworkSocket(int fd)
{
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return false;
    return address.ss_family == AF_INET || address.ss_family == AF_INET6;
}

} // namespace

// Every poll() of the program comes here; only the watching thread's waits
// on one network socket are recorded.
extern "C" int poll(pollfd* fds, nfds_t count, int timeout)
{
    const int ready = RealPoll()(fds, count, timeout);
    if (t_watch != nullptr && count == 1 && IsNetworkSocket(fds[0].fd))
        t_watch->record(timeout, ready);
    return ready;
}

namespace testing_support {

PollWatch::PollWatch() : m_outer(t_watch)
{
    t_watch = this;
}

PollWatch::~PollWatch()
{
    t_watch = m_outer;
}

void PollWatch::record(int timeoutMilliseconds, int ready)
{
    ++m_waits;
    if (ready == 0)
        ++m_runOut;
    // A wait without end is the longest of all.
    const std::chrono::milliseconds asked(timeoutMilliseconds < 0 ? INT_MAX : timeoutMilliseconds);
    if (asked > m_longest)
        m_longest = asked;
}

} // namespace testing_support
