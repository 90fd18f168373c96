/*
 * Declares the log event for a folder key granted to a user, with class-wide counts of successful
 * and failed replies.
 */
#ifndef QUILLON_GUI_LOG_INSERTFOLDERKEYLOGEVENT_H
#define QUILLON_GUI_LOG_INSERTFOLDERKEYLOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// A folder key granted to a user (reply 24), read from its request.
class InsertFolderKeyLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    InsertFolderKeyLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                            int majorErcode, int minorErcode, const std::string& reply,
                            QObject* parent = nullptr);
    ~InsertFolderKeyLogEvent() override;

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
