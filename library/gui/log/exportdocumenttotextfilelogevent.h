/*
 * Declares the log event for a document exported to a text file, built from a request alone and
 * numbered by one class-wide counter.
 */
#ifndef QUILLON_GUI_LOG_EXPORTDOCUMENTTOTEXTFILELOGEVENT_H
#define QUILLON_GUI_LOG_EXPORTDOCUMENTTOTEXTFILELOGEVENT_H

#include <string>

#include <QObject>

#include "requestlogevent.h"

// A document exported to a text file (local request -15).
class ExportDocumentToTextFileLogEvent : public RequestLogEvent
{
    Q_OBJECT

public:
    ExportDocumentToTextFileLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                                     QObject* parent = nullptr);
    ~ExportDocumentToTextFileLogEvent() override;

    // Returns the static count for the whole class, the same from any instance.
    int getCnt() const;

    bool handleEvent() override;

private:
    static int m_Cnt;
};

#endif
