/*
 * Declares the print-message request event, with a class-wide count.
 */
#ifndef QUILLON_GUI_LOG_PRINTMESSAGELOGEVENT_H
#define QUILLON_GUI_LOG_PRINTMESSAGELOGEVENT_H

#include <string>

#include <QObject>

#include "requestlogevent.h"

// A message printed (local request -21).
class PrintMessageLogEvent : public RequestLogEvent
{
    Q_OBJECT

public:
    PrintMessageLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                         QObject* parent = nullptr);
    ~PrintMessageLogEvent() override;

    int getCnt() const;

    bool handleEvent() override;

private:
    // Raised once per constructed event.
    static int m_Cnt;
};

#endif
