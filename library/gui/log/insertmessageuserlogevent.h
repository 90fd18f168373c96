#ifndef QUILLON_GUI_LOG_INSERTMESSAGEUSERLOGEVENT_H
#define QUILLON_GUI_LOG_INSERTMESSAGEUSERLOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// A recipient added to a message (reply 31), read from the recipient's copy
// in its request.
class InsertMessageUserLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    InsertMessageUserLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                              int majorErcode, int minorErcode, const std::string& reply,
                              QObject* parent = nullptr);
    ~InsertMessageUserLogEvent() override;

    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    bool handleEvent() override;

private:
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
