#include "messagedispatcher.h"

#include <optional>

#include <QCoreApplication>
#include <QGuiApplication>
#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "buscodes.h"
#include "cryptographer.h"
#include "failedcheck.h"
#include "failfast.h"
#include "message.h"
#include "networkport.h"
#include "waitcursor.h"

std::string MessageDispatcher::m_serverName;
int MessageDispatcher::m_serverPort = 0;
DbId MessageDispatcher::m_sessionId(DbId::m_NullId);
std::string MessageDispatcher::m_sessionCreationDate;

namespace {

// The session key as it stands at this moment (all zero before and during the
// log-on and after log-off).
const unsigned char* SessionKey()
{
    return reinterpret_cast<const unsigned char*>(
        ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->getEkey());
}

} // namespace

MessageDispatcher::MessageDispatcher(int majorOpcode, int minorOpcode, const std::string& request)
    : m_majorOpcode(majorOpcode)
    , m_minorOpcode(minorOpcode)
    , m_request(request)
    , m_majorErcode(1)
    , m_minorErcode(1)
{
}

bool MessageDispatcher::dispatch()
{
    clearOutcome();
    if (FailFast::active()) {
        FailFast::skip();
        return false;
    }
    // The thread is blocked until the reply is in; the cursor says so, also
    // for the callers that run an exchange outside the bus.
    std::optional<utils::WaitCursor> waitCursor;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        waitCursor.emplace(true);

    Message message(static_cast<unsigned short>(m_serverPort), m_serverName.c_str());
    message.setMajorOpcode(m_majorOpcode);
    message.setMinorOpcode(m_minorOpcode);
    message.setSessionId(m_sessionId);
    message.setBody(m_request);
    message.encrypt(SessionKey());
    // The payload must never leave in the clear.
    if (!QUILLON_NETWORK_CHECK(0 == message.getBody().size()))
        return false;
    return dispatchMessage(message);
}

bool MessageDispatcher::dispatchMessage(Message& message)
{
    clearOutcome();
    // A time-out earlier in this operation: the server is not answering, and
    // waiting for it once more would only hold the GUI thread again.
    if (FailFast::active()) {
        FailFast::skip();
        return false;
    }

    if (message.connect() == -1 || message.send() == -1 || message.receive() == -1)
    {
        if (message.timedOut())
            FailFast::begin();
        // Before a reply header arrived the frame still holds its request
        // codes (1, 1); after it, the reply's.
        m_majorErcode = message.getMajorErcode();
        m_minorErcode = message.getMinorErcode();
        s_lastReplyUnreadable = m_majorErcode != 1 || m_minorErcode != 1;
        return false;
    }

    // A reply's payload is only trusted when it was encrypted and verified.
    if (!QUILLON_NETWORK_CHECK(0 == message.getBody().size()))
        return false;

    if (message.decrypt(SessionKey()) <= 0) {
        m_replyUnreadable = true;
        s_lastReplyUnreadable = true;
        return false;
    }

    m_majorErcode = message.getMajorErcode();
    m_minorErcode = message.getMinorErcode();
    m_sessionId = message.getSessionId();
    m_reply = message.getBody();
    s_sessionEndedByServer = m_majorErcode == common::er::SERVICE_BAD_SESSION_ID;
    return true;
}

bool MessageDispatcher::lastReplyUnreadable()
{
    return s_lastReplyUnreadable;
}

bool MessageDispatcher::sessionEndedByServer()
{
    return s_sessionEndedByServer;
}

bool MessageDispatcher::isFailingFast()
{
    return FailFast::active();
}

void MessageDispatcher::stopFailingFast()
{
    FailFast::end();
}

void MessageDispatcher::clearOutcome()
{
    // Whatever an earlier run of this dispatcher yielded belongs to that run.
    m_majorErcode = 1;
    m_minorErcode = 1;
    m_reply.clear();
    m_replyUnreadable = false;
    s_lastReplyUnreadable = false;
}

void MessageDispatcher::setServerName(const std::string& name)
{
    QUILLON_NETWORK_CHECK(!name.empty());
    m_serverName = name;
}

std::string MessageDispatcher::getServerName()
{
    return m_serverName;
}

void MessageDispatcher::setServerPort(int port)
{
    if (QUILLON_NETWORK_CHECK(network::IsValidPort(port)))
        m_serverPort = port;
}

int MessageDispatcher::getServerPort()
{
    return m_serverPort;
}

void MessageDispatcher::setSessionId(int id)
{
    m_sessionId = id;
}

int MessageDispatcher::getSessionId()
{
    return m_sessionId;
}

void MessageDispatcher::setSessionCreationDate(const std::string& date)
{
    m_sessionCreationDate = date;
}

std::string MessageDispatcher::getSessionCreationDate()
{
    return m_sessionCreationDate;
}
