/*
 * Declares the clipboard-copy audit event for messages: construction numbers it and handleEvent
 * reads its details.
 */
#ifndef QUILLON_GUI_LOG_COPYMESSAGETOCLIPBOARDLOGEVENT_H
#define QUILLON_GUI_LOG_COPYMESSAGETOCLIPBOARDLOGEVENT_H

#include <string>

#include <QObject>

#include "requestlogevent.h"

// A message's text copied to the clipboard (local request -13).
class CopyMessageToClipboardLogEvent : public RequestLogEvent
{
    Q_OBJECT

public:
    CopyMessageToClipboardLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                                   QObject* parent = nullptr);
    ~CopyMessageToClipboardLogEvent() override;

    int getCnt() const;

    bool handleEvent() override;

private:
    // Shared by every event of this class; getCnt reports this total, not one event's number.
    static int m_Cnt;
};

#endif
