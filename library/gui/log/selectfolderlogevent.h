/*
 * Declares the select-folder reply event, with class-wide counts for each outcome.
 */
#ifndef QUILLON_GUI_LOG_SELECTFOLDERLOGEVENT_H
#define QUILLON_GUI_LOG_SELECTFOLDERLOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// Folders received (reply 40): the ids of all of them, in reply order.
class SelectFolderLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    SelectFolderLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                         int majorErcode, int minorErcode, const std::string& reply,
                         QObject* parent = nullptr);
    ~SelectFolderLogEvent() override;

    // Read-only views of the static counts.
    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    bool handleEvent() override;

private:
    // Each constructor raises exactly one of these.
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
