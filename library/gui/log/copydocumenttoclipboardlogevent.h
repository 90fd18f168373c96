/*
 * Declares the clipboard-copy audit event for documents: construction numbers it and handleEvent
 * reads its details.
 */
#ifndef QUILLON_GUI_LOG_COPYDOCUMENTTOCLIPBOARDLOGEVENT_H
#define QUILLON_GUI_LOG_COPYDOCUMENTTOCLIPBOARDLOGEVENT_H

#include <string>

#include <QObject>

#include "requestlogevent.h"

// A document's text copied to the clipboard (local request -12).
class CopyDocumentToClipboardLogEvent : public RequestLogEvent
{
    Q_OBJECT

public:
    CopyDocumentToClipboardLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                                    QObject* parent = nullptr);
    ~CopyDocumentToClipboardLogEvent() override;

    int getCnt() const;

    bool handleEvent() override;

private:
    // Shared by every event of this class; getCnt reports this total, not one event's number.
    static int m_Cnt;
};

#endif
