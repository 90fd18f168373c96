/*
 * Declares the paste-into-document request event, which overrides only handleEvent and keeps one
 * static count shared across all of its instances.
 */
#ifndef QUILLON_GUI_LOG_PASTEDOCUMENTFROMCLIPBOARDLOGEVENT_H
#define QUILLON_GUI_LOG_PASTEDOCUMENTFROMCLIPBOARDLOGEVENT_H

#include <string>

#include <QObject>

#include "requestlogevent.h"

// Clipboard content pasted into a document (local request -18).
class PasteDocumentFromClipboardLogEvent : public RequestLogEvent
{
    Q_OBJECT

public:
    PasteDocumentFromClipboardLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                                       QObject* parent = nullptr);
    ~PasteDocumentFromClipboardLogEvent() override;

    // Reads the shared count, which is the number of events built so far.
    int getCnt() const;

    bool handleEvent() override;

private:
    // Raised in each constructor and never reset here.
    static int m_Cnt;
};

#endif
