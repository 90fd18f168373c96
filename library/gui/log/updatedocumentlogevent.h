/*
 * Declares the update-document reply event, which reads its detail from the request and counts
 * outcomes class-wide.
 */
#ifndef QUILLON_GUI_LOG_UPDATEDOCUMENTLOGEVENT_H
#define QUILLON_GUI_LOG_UPDATEDOCUMENTLOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// A changed document (reply 53), read from the record in its request.
class UpdateDocumentLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    UpdateDocumentLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                           int majorErcode, int minorErcode, const std::string& reply,
                           QObject* parent = nullptr);
    ~UpdateDocumentLogEvent() override;

    // Return the class-wide numbers of success and failure events built.
    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    // Returns false for an unparsable request, a missing record or a missing or null id.
    bool handleEvent() override;

private:
    // Raised in the constructor by outcome.
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
