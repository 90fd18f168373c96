/*
 * Declares the audit event of a document deletion, with success and failure counts kept per class
 * and the document's id and name read in handleEvent.
 */
#ifndef QUILLON_GUI_LOG_DELETEDOCUMENTLOGEVENT_H
#define QUILLON_GUI_LOG_DELETEDOCUMENTLOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// A document deletion (reply 7), read from its request.
class DeleteDocumentLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    DeleteDocumentLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                           int majorErcode, int minorErcode, const std::string& reply,
                           QObject* parent = nullptr);
    ~DeleteDocumentLogEvent() override;

    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    bool handleEvent() override;

private:
    // Class-wide totals, reported by the two getters.
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
