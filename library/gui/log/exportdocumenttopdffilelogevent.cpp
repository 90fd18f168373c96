/*
 * Builds the audit log entry for exporting a document to a PDF file, a local action carried by a
 * request alone. The constructor copies the class id and severity from the catalogue and numbers
 * the event with a single static counter, since no error code is passed in to split outcomes.
 * handleEvent hands the stored request to the shared document helper in localaction.
 */
#include "exportdocumenttopdffilelogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "localaction.h"
#include "logeventexportdocumenttopdffilerequest3.pb.h"

// A single counter, shared by every instance and starting at zero.
int ExportDocumentToPdfFileLogEvent::m_Cnt = 0;

ExportDocumentToPdfFileLogEvent::ExportDocumentToPdfFileLogEvent(int majorOpcode, int minorOpcode,
                                                                 const std::string& request,
                                                                 QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::local::LOG_EXPORT_DOCUMENT_PDF);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // Every construction bumps the counter, so the first export logs cnt 1 and the second cnt 2,
    // across all instances.
    addKeyValuePair("cnt", static_cast<std::uint32_t>(++m_Cnt));
}

ExportDocumentToPdfFileLogEvent::~ExportDocumentToPdfFileLogEvent() = default;

int ExportDocumentToPdfFileLogEvent::getCnt() const
{
    return m_Cnt;
}

// The parsing and fields are left to localaction::HandleDocumentRequest. It gets the same
// arguments as the text-file export; only the request type differs.
bool ExportDocumentToPdfFileLogEvent::handleEvent()
{
    return localaction::HandleDocumentRequest<kvis::data::LogEventExportDocumentToPdfFileRequest>(
        *this, m_request, localaction::Outbound, true);
}
