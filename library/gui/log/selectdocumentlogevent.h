/*
 * Declares the select-document reply event, which has separate static counts for successful and
 * failed replies.
 */
#ifndef QUILLON_GUI_LOG_SELECTDOCUMENTLOGEVENT_H
#define QUILLON_GUI_LOG_SELECTDOCUMENTLOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// Documents received (reply 37): the ids of all of them, in reply order.
class SelectDocumentLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    SelectDocumentLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                           int majorErcode, int minorErcode, const std::string& reply,
                           QObject* parent = nullptr);
    ~SelectDocumentLogEvent() override;

    // Each getter returns the class-wide number of events built with that outcome so far.
    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    bool handleEvent() override;

private:
    // Raised in the constructor, chosen by whether the major error code is success.
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
