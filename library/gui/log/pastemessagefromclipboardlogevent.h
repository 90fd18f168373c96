/*
 * Declares the paste-into-message request event, whose handleEvent override reads the
 * message-paste request and whose count is shared class-wide.
 */
#ifndef QUILLON_GUI_LOG_PASTEMESSAGEFROMCLIPBOARDLOGEVENT_H
#define QUILLON_GUI_LOG_PASTEMESSAGEFROMCLIPBOARDLOGEVENT_H

#include <string>

#include <QObject>

#include "requestlogevent.h"

// Clipboard content pasted into a message (local request -19).
class PasteMessageFromClipboardLogEvent : public RequestLogEvent
{
    Q_OBJECT

public:
    PasteMessageFromClipboardLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                                      QObject* parent = nullptr);
    ~PasteMessageFromClipboardLogEvent() override;

    // The number of events of this class built so far.
    int getCnt() const;

    bool handleEvent() override;

private:
    // Raised by each constructor; instances only read it.
    static int m_Cnt;
};

#endif
