/*
 * Declares the terminate-user-session reply event, which has outcome counts but no payload pairs
 * of its own.
 */
#ifndef QUILLON_GUI_LOG_TERMINATEUSERSESSIONLOGEVENT_H
#define QUILLON_GUI_LOG_TERMINATEUSERSESSIONLOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// A log-off (reply 4), judged against the audit bits of the user who leaves.
class TerminateUserSessionLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    TerminateUserSessionLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                                 int majorErcode, int minorErcode, const std::string& reply,
                                 QObject* parent = nullptr);
    ~TerminateUserSessionLogEvent() override;

    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    // Always returns true.
    bool handleEvent() override;

private:
    // Class-wide counts raised by the constructor.
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
