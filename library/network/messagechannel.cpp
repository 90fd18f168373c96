#include "messagechannel.h"

#include <ace/INET_Addr.h>
#include <ace/Flag_Manip.h>

namespace {

std::chrono::milliseconds g_connectTimeout = MessageChannel::CONNECT_TIMEOUT;
std::chrono::milliseconds g_transferTimeout = MessageChannel::TRANSFER_TIMEOUT;

ACE_Time_Value ToTimeValue(std::chrono::milliseconds value)
{
    ACE_Time_Value result;
    result.msec(static_cast<long>(value.count()));
    return result;
}

} // namespace

MessageChannel::MessageChannel(unsigned short port, const char* host)
    : m_port(port)
    , m_host(host ? host : "")
{
}

MessageChannel::~MessageChannel()
{
    if (m_sockStream.get_handle() != ACE_INVALID_HANDLE)
    {
        m_sockStream.close_reader();
        m_sockStream.close();
    }
}

int MessageChannel::connect()
{
    // An empty name would otherwise be read as "any address", which reaches
    // this very machine.
    if (m_host.empty())
        return -1;
    // The name is looked up anew for every exchange.
    ACE_INET_Addr address;
    if (address.set(m_port, m_host.c_str(), 1, AF_UNSPEC) == -1)
        return -1;

    const ACE_Time_Value timeout = getConnectTimeout();
    if (m_sockConnector.connect(m_sockStream, address, &timeout) == -1)
        return -1;

    // A timed connect runs non-blocking; whatever mode it leaves behind, the
    // transfers expect a blocking socket and bound each wait themselves.
    if (m_sockStream.disable(ACE_NONBLOCK) == -1)
    {
        m_sockStream.close();
        return -1;
    }
    return 0;
}

void MessageChannel::setTimeouts(std::chrono::milliseconds connectTimeout,
                                 std::chrono::milliseconds transferTimeout)
{
    if (connectTimeout.count() > 0 && connectTimeout <= CONNECT_TIMEOUT)
        g_connectTimeout = connectTimeout;
    if (transferTimeout.count() > 0 && transferTimeout <= TRANSFER_TIMEOUT)
        g_transferTimeout = transferTimeout;
}

void MessageChannel::resetTimeouts()
{
    g_connectTimeout = CONNECT_TIMEOUT;
    g_transferTimeout = TRANSFER_TIMEOUT;
}

ACE_Time_Value MessageChannel::getConnectTimeout()
{
    return ToTimeValue(g_connectTimeout);
}

ACE_Time_Value MessageChannel::getTransferTimeout()
{
    return ToTimeValue(g_transferTimeout);
}
