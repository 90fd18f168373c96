#ifndef QUILLON_GUI_LOG_AUTHENTICATEUSERLOGEVENT_H
#define QUILLON_GUI_LOG_AUTHENTICATEUSERLOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// A log-on (reply 3). Judged against the audit bits of the user the
// log-on installed, so a failed log-on writes nothing.
class AuthenticateUserLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    AuthenticateUserLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                             int majorErcode, int minorErcode, const std::string& reply,
                             QObject* parent = nullptr);
    ~AuthenticateUserLogEvent() override;

    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    bool handleEvent() override;

private:
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
