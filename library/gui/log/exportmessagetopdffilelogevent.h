/*
 * Declares the log event for a message exported to a PDF file, built from a request alone and
 * numbered by one class-wide counter.
 */
#ifndef QUILLON_GUI_LOG_EXPORTMESSAGETOPDFFILELOGEVENT_H
#define QUILLON_GUI_LOG_EXPORTMESSAGETOPDFFILELOGEVENT_H

#include <string>

#include <QObject>

#include "requestlogevent.h"

// A message exported to a PDF file (local request -16).
class ExportMessageToPdfFileLogEvent : public RequestLogEvent
{
    Q_OBJECT

public:
    ExportMessageToPdfFileLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                                   QObject* parent = nullptr);
    ~ExportMessageToPdfFileLogEvent() override;

    // Returns the static count for the whole class, the same from any instance.
    int getCnt() const;

    bool handleEvent() override;

private:
    static int m_Cnt;
};

#endif
