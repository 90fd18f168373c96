#ifndef QUILLON_GUI_LOG_INSERTDOCUMENTLOGEVENT_H
#define QUILLON_GUI_LOG_INSERTDOCUMENTLOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// A new document (reply 22): its id from the reply, its name from the request.
class InsertDocumentLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    InsertDocumentLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                           int majorErcode, int minorErcode, const std::string& reply,
                           QObject* parent = nullptr);
    ~InsertDocumentLogEvent() override;

    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    bool handleEvent() override;

private:
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
