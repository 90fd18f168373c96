#ifndef QUILLON_TEST_SUPPORT_SCOPEDTIMEOUTS_H
#define QUILLON_TEST_SUPPORT_SCOPEDTIMEOUTS_H

#include <chrono>
#include <cstdint>

#include "messagechannel.h"

namespace testing_support {

// Lowers the time-outs (and, when given, sets the minimum rate) of every
// connection made while the object lives, and then puts back the values in
// force before, an outer object's included. A test waits a fraction of a
// second for a silent server rather than the program's full time-out.
class ScopedTimeouts
{
public:
    ScopedTimeouts(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds transferTimeout,
                   std::uint32_t minimumRate = 0)
        : m_connectTimeout(MessageChannel::getConnectTimeout().msec())
        , m_transferTimeout(MessageChannel::getTransferTimeout().msec())
        , m_minimumRate(MessageChannel::getMinimumRate())
    {
        MessageChannel::setTimeouts(connectTimeout, transferTimeout);
        MessageChannel::setMinimumRate(minimumRate);
    }
    ~ScopedTimeouts()
    {
        MessageChannel::setTimeouts(m_connectTimeout, m_transferTimeout);
        MessageChannel::setMinimumRate(m_minimumRate);
    }
    ScopedTimeouts(const ScopedTimeouts&) = delete;
    ScopedTimeouts& operator=(const ScopedTimeouts&) = delete;

private:
    std::chrono::milliseconds m_connectTimeout;
    std::chrono::milliseconds m_transferTimeout;
    std::uint32_t m_minimumRate;
};

} // namespace testing_support

#endif
