/*
 * Declares the log event for a document key granted to a user, with class-wide counts of
 * successful and failed replies.
 */
#ifndef QUILLON_GUI_LOG_INSERTDOCUMENTKEYLOGEVENT_H
#define QUILLON_GUI_LOG_INSERTDOCUMENTKEYLOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// A document key granted to a user (reply 21), read from its request.
class InsertDocumentKeyLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    InsertDocumentKeyLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                              int majorErcode, int minorErcode, const std::string& reply,
                              QObject* parent = nullptr);
    ~InsertDocumentKeyLogEvent() override;

    // These read static counters, so any instance reports the totals for the class.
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
