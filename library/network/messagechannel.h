#ifndef QUILLON_NETWORK_MESSAGECHANNEL_H
#define QUILLON_NETWORK_MESSAGECHANNEL_H

#include <chrono>
#include <string>

#include <ace/SOCK_Connector.h>
#include <ace/SOCK_Stream.h>
#include <ace/Time_Value.h>

// The TCP connection under one frame. Every operation on it is bounded in time,
// so a server that stops answering costs the caller a failed exchange, not a
// frozen GUI thread.
class MessageChannel
{
public:
    // Upper bounds of one connection attempt and of each wait while sending
    // or receiving; tests may lower them with setTimeouts.
    static constexpr std::chrono::milliseconds CONNECT_TIMEOUT{10000};
    static constexpr std::chrono::milliseconds TRANSFER_TIMEOUT{30000};

    MessageChannel(unsigned short port, const char* host);
    virtual ~MessageChannel();
    MessageChannel(const MessageChannel&) = delete;
    MessageChannel& operator=(const MessageChannel&) = delete;

    // 0 when connected, -1 when the name does not resolve, the connection is
    // refused or the connect time-out passes.
    int connect();

    unsigned short getPort() const { return m_port; }
    std::string getHost() const { return m_host; }
    ACE_SOCK_Connector& getSockConnector() { return m_sockConnector; }
    ACE_SOCK_Stream& getSockStream() { return m_sockStream; }

    // Lowers the time-outs of every later channel; a value that is not above
    // zero or exceeds its constant leaves that time-out as it is.
    static void setTimeouts(std::chrono::milliseconds connectTimeout,
                            std::chrono::milliseconds transferTimeout);
    // Restores the constants.
    static void resetTimeouts();
    static ACE_Time_Value getConnectTimeout();
    static ACE_Time_Value getTransferTimeout();

protected:
    unsigned short m_port;
    std::string m_host;
    ACE_SOCK_Connector m_sockConnector;
    ACE_SOCK_Stream m_sockStream;
};

#endif
