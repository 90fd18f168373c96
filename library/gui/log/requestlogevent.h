#ifndef QUILLON_GUI_LOG_REQUESTLOGEVENT_H
#define QUILLON_GUI_LOG_REQUESTLOGEVENT_H

#include <string>

#include <QObject>

#include "clientlogevent.h"

// The base of the events that audit a local clipboard, export or print action
// from the client's own audit request. Such an action has no outcome.
class RequestLogEvent : public ClientLogEvent
{
    Q_OBJECT

public:
    RequestLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                    QObject* parent = nullptr);
    ~RequestLogEvent() override;

    // The line, or an empty text when the user's audit bits do not ask for
    // this event or the request is unusable.
    virtual std::string operator()();

protected:
    int m_majorOpcode;
    int m_minorOpcode;
    std::string m_request;
};

#endif
