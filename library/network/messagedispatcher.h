#ifndef QUILLON_NETWORK_MESSAGEDISPATCHER_H
#define QUILLON_NETWORK_MESSAGEDISPATCHER_H

#include <string>

#include "dbid.h"

class Message;

// Runs one synchronous request/reply exchange with the server on a fresh TCP
// connection: encrypts the request under the current session key, sends it,
// reads and decrypts the reply and keeps the server's session id.
class MessageDispatcher
{
public:
    // Keeps its own copy of the request, so the caller's string may go away
    // before dispatch runs.
    MessageDispatcher(int majorOpcode, int minorOpcode, const std::string& request);
    MessageDispatcher(const MessageDispatcher&) = delete;
    MessageDispatcher& operator=(const MessageDispatcher&) = delete;

    // True when a reply frame was received and decrypted, whatever error codes
    // it carries. Throws OpenSSLRuntimeError when the cipher library fails.
    // Shows the wait cursor while it waits. Once an exchange timed out, the
    // exchanges of the rest of that user operation fail at once, with (1, 1),
    // without connecting (see FailFast).
    bool dispatch();
    // The transport half of dispatch: connect, send, receive, decrypt and take
    // over the results.
    bool dispatchMessage(Message& message);

    int getMajorErcode() const { return m_majorErcode; }
    int getMinorErcode() const { return m_minorErcode; }
    // Both error codes are 0.
    bool noEr() const { return m_majorErcode == 0 && m_minorErcode == 0; }
    std::string getReply() const { return m_reply; }
    // True when the last dispatch received a whole reply frame that could not
    // be decrypted and verified: something came, nothing could be read.
    bool replyUnreadable() const { return m_replyUnreadable; }

    static void setServerName(const std::string& name);
    static std::string getServerName();
    // Stores only ports from 1024 to 65535.
    static void setServerPort(int port);
    static int getServerPort();
    static void setSessionId(int id);
    static int getSessionId();
    static void setSessionCreationDate(const std::string& date);
    // True when the server's last reply said it knows no such session: the
    // session ended on the server's side (a restart, its own expiry), and
    // every request fails until the user logs on again. Replies of any other
    // code, a log-on's included, end it; exchanges with no reply leave it.
    static bool sessionEndedByServer();
    // True when the last exchange met a reply it could not use although
    // something came: a frame that could not be decrypted, or one that broke
    // off after its header. The requester hears (-1, 1) as for no reply at
    // all; a read may tell the user the difference.
    static bool lastReplyUnreadable();
    // Whether exchanges fail at once after a time-out in this operation.
    static bool isFailingFast();
    // Lets exchanges wait for the server again before the operation ends
    // (tests and benchmarks between the operations they play).
    static void stopFailingFast();
    static std::string getSessionCreationDate();

private:
    // Back to "no reply yet": (1, 1) and an empty reply.
    void clearOutcome();

    int m_majorOpcode;
    int m_minorOpcode;
    const std::string m_request;
    int m_majorErcode;
    int m_minorErcode;
    std::string m_reply;
    bool m_replyUnreadable = false;

    static std::string m_serverName;
    static int m_serverPort;
    static DbId m_sessionId;
    static inline bool s_sessionEndedByServer = false;
    static inline bool s_lastReplyUnreadable = false;
    static std::string m_sessionCreationDate;
};

#endif
