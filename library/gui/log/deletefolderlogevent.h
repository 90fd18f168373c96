/*
 * Declares the log event for a folder deletion. It is built from the opcodes, the request bytes,
 * the error codes and the reply bytes, and it keeps outcome counters for the whole class.
 */
#ifndef QUILLON_GUI_LOG_DELETEFOLDERLOGEVENT_H
#define QUILLON_GUI_LOG_DELETEFOLDERLOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// A folder deletion (reply 10), read from its request.
class DeleteFolderLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    DeleteFolderLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                         int majorErcode, int minorErcode, const std::string& reply,
                         QObject* parent = nullptr);
    ~DeleteFolderLogEvent() override;

    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    bool handleEvent() override;

private:
    // These are static, so each counter belongs to the class, not to one event. Every instance
    // shares the same pair.
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
