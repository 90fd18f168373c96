/*
 * Declares the log event for a document detached from a message, with class-wide counts of
 * successful and failed replies.
 */
#ifndef QUILLON_GUI_LOG_DELETEMESSAGEDOCUMENTLOGEVENT_H
#define QUILLON_GUI_LOG_DELETEMESSAGEDOCUMENTLOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// A document detached from a message (reply 13), read from its request.
class DeleteMessageDocumentLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    DeleteMessageDocumentLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                                  int majorErcode, int minorErcode, const std::string& reply,
                                  QObject* parent = nullptr);
    ~DeleteMessageDocumentLogEvent() override;

    // Both getters read static counters, so any instance returns the totals for the whole class.
    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    bool handleEvent() override;

private:
    // Only the constructor increments these, one counter per event, chosen by the major error
    // code.
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
