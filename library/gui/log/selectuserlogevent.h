/*
 * Declares the select-user reply event, which counts successes and failures separately across the
 * class.
 */
#ifndef QUILLON_GUI_LOG_SELECTUSERLOGEVENT_H
#define QUILLON_GUI_LOG_SELECTUSERLOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// Users received (reply 50): the ids of all of them, in reply order.
class SelectUserLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    SelectUserLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                       int majorErcode, int minorErcode, const std::string& reply,
                       QObject* parent = nullptr);
    ~SelectUserLogEvent() override;

    // Class-wide counts, readable from any instance.
    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    bool handleEvent() override;

private:
    // Each constructor raises exactly one.
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
