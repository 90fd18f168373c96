#ifndef QUILLON_TEST_SUPPORT_SCOPEDSERVER_H
#define QUILLON_TEST_SUPPORT_SCOPEDSERVER_H

#include <string>

#include "messagedispatcher.h"
#include "networkport.h"

namespace testing_support {

// Points the request dispatcher at a server (its process-wide name and port)
// for the lifetime of the object, and puts back the server it pointed at
// before, whatever the test did or failed in between.
class ScopedServer
{
public:
    // Keeps the server as it is, for a fixture whose cases point the
    // dispatcher elsewhere as they go.
    ScopedServer()
        : m_previousName(MessageDispatcher::getServerName()),
          m_previousPort(MessageDispatcher::getServerPort())
    {
    }
    ScopedServer(const std::string& name, int port)
        : m_previousName(MessageDispatcher::getServerName()),
          m_previousPort(MessageDispatcher::getServerPort())
    {
        MessageDispatcher::setServerName(name);
        MessageDispatcher::setServerPort(port);
    }
    ~ScopedServer()
    {
        MessageDispatcher::setServerName(m_previousName);
        // The dispatcher takes no port it would refuse to use, its unset 0
        // included; a name without a port reaches no server all the same.
        if (network::IsValidPort(m_previousPort))
            MessageDispatcher::setServerPort(m_previousPort);
    }
    ScopedServer(const ScopedServer&) = delete;
    ScopedServer& operator=(const ScopedServer&) = delete;

private:
    std::string m_previousName;
    int m_previousPort;
};

} // namespace testing_support

#endif
