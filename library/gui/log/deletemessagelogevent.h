/*
 * Declares the log event for a message deletion, with class-wide counts of successful and failed
 * replies.
 */
#ifndef QUILLON_GUI_LOG_DELETEMESSAGELOGEVENT_H
#define QUILLON_GUI_LOG_DELETEMESSAGELOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// A message deletion (reply 15), read from its request.
class DeleteMessageLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    DeleteMessageLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                          int majorErcode, int minorErcode, const std::string& reply,
                          QObject* parent = nullptr);
    ~DeleteMessageLogEvent() override;

    // These return the static totals, not the count recorded on this event.
    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    bool handleEvent() override;

private:
    // Only the constructor increments these, choosing the counter by whether the major error code
    // is SUCCESS.
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
