/*
 * Declares the select-message reply event and its two class-wide outcome counts.
 */
#ifndef QUILLON_GUI_LOG_SELECTMESSAGELOGEVENT_H
#define QUILLON_GUI_LOG_SELECTMESSAGELOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// Messages received (reply 46): the ids of all of them, in reply order.
class SelectMessageLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    SelectMessageLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                          int majorErcode, int minorErcode, const std::string& reply,
                          QObject* parent = nullptr);
    ~SelectMessageLogEvent() override;

    // Each returns the number of events built with that outcome.
    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    bool handleEvent() override;

private:
    // Raised by the constructor according to the major error code.
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
