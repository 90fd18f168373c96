/*
 * Declares the log event for a document exported to a PDF file, built from a request alone and
 * numbered by one class-wide counter.
 */
#ifndef QUILLON_GUI_LOG_EXPORTDOCUMENTTOPDFFILELOGEVENT_H
#define QUILLON_GUI_LOG_EXPORTDOCUMENTTOPDFFILELOGEVENT_H

#include <string>

#include <QObject>

#include "requestlogevent.h"

// A document exported to a PDF file (local request -14).
class ExportDocumentToPdfFileLogEvent : public RequestLogEvent
{
    Q_OBJECT

public:
    ExportDocumentToPdfFileLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                                    QObject* parent = nullptr);
    ~ExportDocumentToPdfFileLogEvent() override;

    // Returns the static count for the whole class, the same from any instance.
    int getCnt() const;

    bool handleEvent() override;

private:
    static int m_Cnt;
};

#endif
