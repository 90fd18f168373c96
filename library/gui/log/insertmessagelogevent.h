#ifndef QUILLON_GUI_LOG_INSERTMESSAGELOGEVENT_H
#define QUILLON_GUI_LOG_INSERTMESSAGELOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// A new message (reply 30): its id from the reply and, with details, its
// subject from the request.
class InsertMessageLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    InsertMessageLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                          int majorErcode, int minorErcode, const std::string& reply,
                          QObject* parent = nullptr);
    ~InsertMessageLogEvent() override;

    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    bool handleEvent() override;

private:
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
