/*
 * Declares the audit event for a document attached to a message, logged from its request alone.
 */
#ifndef QUILLON_GUI_LOG_INSERTMESSAGEDOCUMENTLOGEVENT_H
#define QUILLON_GUI_LOG_INSERTMESSAGEDOCUMENTLOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// A document attached to a message (reply 28), read from its request.
class InsertMessageDocumentLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    InsertMessageDocumentLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                                  int majorErcode, int minorErcode, const std::string& reply,
                                  QObject* parent = nullptr);
    ~InsertMessageDocumentLogEvent() override;

    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    // False when the request does not parse or lacks either id, so no line is written.
    bool handleEvent() override;

private:
    // One count per class, kept across instances.
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
