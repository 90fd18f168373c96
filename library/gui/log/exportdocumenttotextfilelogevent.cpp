/*
 * Builds the audit log entry for exporting a document to a text file, a local action carried by a
 * request alone. The constructor copies the class id and severity from the catalogue and numbers
 * the event with one static counter, as no error code is passed in to split outcomes. handleEvent
 * passes the stored request to the shared document helper in localaction.
 */
#include "exportdocumenttotextfilelogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "localaction.h"
#include "logeventexportdocumenttotextfilerequest3.pb.h"

// A single counter, shared by every instance and starting at zero.
int ExportDocumentToTextFileLogEvent::m_Cnt = 0;

ExportDocumentToTextFileLogEvent::ExportDocumentToTextFileLogEvent(int majorOpcode, int minorOpcode,
                                                                   const std::string& request,
                                                                   QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::local::LOG_EXPORT_DOCUMENT_TEXT);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // Each construction increments the counter before logging it, so counts start at 1.
    addKeyValuePair("cnt", static_cast<std::uint32_t>(++m_Cnt));
}

ExportDocumentToTextFileLogEvent::~ExportDocumentToTextFileLogEvent() = default;

int ExportDocumentToTextFileLogEvent::getCnt() const
{
    return m_Cnt;
}

// This differs from the PDF export only in the request type given to
// localaction::HandleDocumentRequest. The direction and flag are identical.
bool ExportDocumentToTextFileLogEvent::handleEvent()
{
    return localaction::HandleDocumentRequest<kvis::data::LogEventExportDocumentToTextFileRequest>(
        *this, m_request, localaction::Outbound, true);
}
