#ifndef QUILLON_GUI_LOG_REPLYLOGEVENT_H
#define QUILLON_GUI_LOG_REPLYLOGEVENT_H

#include <string>

#include <QObject>

#include "clientlogevent.h"

// The base of the events that audit a server operation from its reply: the
// major error code decides success or failure, and a failure carries the code
// as reason and, with details, its message.
class ReplyLogEvent : public ClientLogEvent
{
    Q_OBJECT

public:
    ReplyLogEvent(int majorOpcode, int minorOpcode, const std::string& request, int majorErcode,
                  int minorErcode, const std::string& reply, QObject* parent = nullptr);
    ~ReplyLogEvent() override;

    // The line, or an empty text when the user's audit bits do not ask for
    // this event or its payloads are unusable.
    virtual std::string operator()();
    virtual std::string handleSuccess();
    virtual std::string handleFailure();

    // The catalogue text of the message of a major error code.
    static std::string errorMessage(int majorErcode);

protected:
    int m_majorOpcode;
    int m_minorOpcode;
    std::string m_request;
    int m_majorErcode;
    int m_minorErcode;
    std::string m_reply;
};

#endif
