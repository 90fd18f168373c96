/*
 * Declares the log event for a changed message reply. It keeps class-wide counts of successful and
 * failed outcomes, taken at construction, and handleEvent adds the message id and subject read
 * from the request.
 */
#ifndef QUILLON_GUI_LOG_UPDATEMESSAGELOGEVENT_H
#define QUILLON_GUI_LOG_UPDATEMESSAGELOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// A changed message (reply 61), read from the record in its request.
class UpdateMessageLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    UpdateMessageLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                          int majorErcode, int minorErcode, const std::string& reply,
                          QObject* parent = nullptr);
    ~UpdateMessageLogEvent() override;

    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    bool handleEvent() override;

private:
    // Static, so every instance reads and bumps the same totals.
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
