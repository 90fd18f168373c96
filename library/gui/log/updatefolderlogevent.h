/*
 * Declares the log event for a changed folder reply, built from the opcodes, error codes and raw
 * request and reply bytes. It keeps success and failure counts shared by the whole class, and
 * handleEvent reads the request's record into the event.
 */
#ifndef QUILLON_GUI_LOG_UPDATEFOLDERLOGEVENT_H
#define QUILLON_GUI_LOG_UPDATEFOLDERLOGEVENT_H

#include <string>

#include <QObject>

#include "replylogevent.h"

// A changed folder (reply 56), read from the record in its request.
class UpdateFolderLogEvent : public ReplyLogEvent
{
    Q_OBJECT

public:
    UpdateFolderLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                         int majorErcode, int minorErcode, const std::string& reply,
                         QObject* parent = nullptr);
    ~UpdateFolderLogEvent() override;

    int getSuccessOutcomeCnt() const;
    int getFailureOutcomeCnt() const;

    bool handleEvent() override;

private:
    // Static, so one total serves every instance; the getters return these class-wide counts, not
    // a value of one event.
    static int m_SuccessOutcomeCnt;
    static int m_FailureOutcomeCnt;
};

#endif
