/*
 * Declares the print-document request event, with one static count for the whole class.
 */
#ifndef QUILLON_GUI_LOG_PRINTDOCUMENTLOGEVENT_H
#define QUILLON_GUI_LOG_PRINTDOCUMENTLOGEVENT_H

#include <string>

#include <QObject>

#include "requestlogevent.h"

// A document printed (local request -20).
class PrintDocumentLogEvent : public RequestLogEvent
{
    Q_OBJECT

public:
    PrintDocumentLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                          QObject* parent = nullptr);
    ~PrintDocumentLogEvent() override;

    int getCnt() const;

    bool handleEvent() override;

private:
    // Raised in the constructor and read through getCnt.
    static int m_Cnt;
};

#endif
