/*
 * Builds the audit line for printing a document. The constructor fills the class id, severity and
 * name from the LOG_PRINT_DOCUMENT entry and numbers the event. handleEvent passes the print
 * request to the document-request handler as outbound.
 */
#include "printdocumentlogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "localaction.h"
#include "logeventprintdocumentrequest3.pb.h"

// Counts built events across all instances of this class.
int PrintDocumentLogEvent::m_Cnt = 0;

PrintDocumentLogEvent::PrintDocumentLogEvent(int majorOpcode, int minorOpcode,
                                             const std::string& request, QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::local::LOG_PRINT_DOCUMENT);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // The count goes up before any audit check, so it counts events built rather than lines
    // written.
    addKeyValuePair("cnt", static_cast<std::uint32_t>(++m_Cnt));
}

PrintDocumentLogEvent::~PrintDocumentLogEvent() = default;

int PrintDocumentLogEvent::getCnt() const
{
    return m_Cnt;
}

bool PrintDocumentLogEvent::handleEvent()
{
    // Outbound here, while the paste events pass Inbound.
    return localaction::HandleDocumentRequest<kvis::data::LogEventPrintDocumentRequest>(
        *this, m_request, localaction::Outbound, true);
}
