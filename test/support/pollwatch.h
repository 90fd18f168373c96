#ifndef QUILLON_TEST_SUPPORT_POLLWATCH_H
#define QUILLON_TEST_SUPPORT_POLLWATCH_H

#include <chrono>

namespace testing_support {

// The waits on a network socket (a poll() of one IPv4 or IPv6 socket) that
// the calling thread asks for while an object of this class lives: how many,
// how many ran out with nothing ready, and the longest one asked for. What a
// client asks the kernel to wait is work that can be counted: a client that
// keeps its lowered time-outs asks for no wait longer than them, at any load,
// where the time an exchange took would say as much about the machine.
// Other threads' waits (a stand-in server's, the event loop's) do not count.
// A program that uses it defines poll() (pollwatch.cpp) over the C library's.
// Held to this by the time-out cases of network_tests and of the end-to-end
// transport and console tests.
class PollWatch
{
public:
    PollWatch();
    ~PollWatch();
    PollWatch(const PollWatch&) = delete;
    PollWatch& operator=(const PollWatch&) = delete;

    int waits() const { return m_waits; }
    int waitsRunOut() const { return m_runOut; }
    std::chrono::milliseconds longestWait() const { return m_longest; }

    // Called by poll() on the watching thread.
    void record(int timeoutMilliseconds, int ready);

private:
    PollWatch* m_outer;
    int m_waits = 0;
    int m_runOut = 0;
    std::chrono::milliseconds m_longest{0};
};

} // namespace testing_support

#endif
