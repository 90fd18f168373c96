/*
 * Declares the log event for a message exported to a text file, built from a request alone and
 * numbered by one class-wide counter.
 */
#ifndef QUILLON_GUI_LOG_EXPORTMESSAGETOTEXTFILELOGEVENT_H
#define QUILLON_GUI_LOG_EXPORTMESSAGETOTEXTFILELOGEVENT_H

#include <string>

#include <QObject>

#include "requestlogevent.h"

// A message exported to a text file (local request -17).
class ExportMessageToTextFileLogEvent : public RequestLogEvent
{
    Q_OBJECT

public:
    ExportMessageToTextFileLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                                    QObject* parent = nullptr);
    ~ExportMessageToTextFileLogEvent() override;

    // Returns the static count for the whole class, the same from any instance.
    int getCnt() const;

    bool handleEvent() override;

private:
    static int m_Cnt;
};

#endif
