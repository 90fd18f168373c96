/*
 * Declares the log event for deleting one user's copy of a message, with class-wide success and
 * failure counters.
 */
#ifndef QUILLON_GUI_LOG_DELETEMESSAGEUSERLOGEVENT_H
#define QUILLON_GUI_LOG_DELETEMESSAGEUSERLOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// One recipient's copy of a message deleted (reply 16), read from its request.
class DeleteMessageUserLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    DeleteMessageUserLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                              int majorErcode, int minorErcode, const std::string& reply,
                              QObject* parent = nullptr);
    ~DeleteMessageUserLogEvent() override;

    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    // Overrides the base handler, which parses the request and adds the ids.
    bool handleEvent() override;

private:
    // Static, so the count spans all instances of this class. Only the constructor increments it.
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
