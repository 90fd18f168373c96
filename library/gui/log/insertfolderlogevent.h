#ifndef QUILLON_GUI_LOG_INSERTFOLDERLOGEVENT_H
#define QUILLON_GUI_LOG_INSERTFOLDERLOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// A new folder (reply 25): its id from the reply and, with details, its name
// from the request.
class InsertFolderLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    InsertFolderLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                         int majorErcode, int minorErcode, const std::string& reply,
                         QObject* parent = nullptr);
    ~InsertFolderLogEvent() override;

    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    bool handleEvent() override;

private:
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
