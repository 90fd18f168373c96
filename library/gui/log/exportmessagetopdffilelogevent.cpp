/*
 * Builds the audit log entry for exporting a message to a PDF file, a local action carried by a
 * request alone. The constructor copies the class id and severity from the catalogue and numbers
 * the event with one static counter, as no error code is passed in. handleEvent passes the stored
 * request to the shared message helper in localaction.
 */
#include "exportmessagetopdffilelogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "localaction.h"
#include "logeventexportmessagetopdffilerequest3.pb.h"

// A single counter, shared by every instance and starting at zero.
int ExportMessageToPdfFileLogEvent::m_Cnt = 0;

ExportMessageToPdfFileLogEvent::ExportMessageToPdfFileLogEvent(int majorOpcode, int minorOpcode,
                                                               const std::string& request,
                                                               QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::local::LOG_EXPORT_MESSAGE_PDF);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // Each construction increments the counter before logging it, so the third export logs cnt 3.
    addKeyValuePair("cnt", static_cast<std::uint32_t>(++m_Cnt));
}

ExportMessageToPdfFileLogEvent::~ExportMessageToPdfFileLogEvent() = default;

int ExportMessageToPdfFileLogEvent::getCnt() const
{
    return m_Cnt;
}

// This uses HandleMessageRequest rather than the document helper. Otherwise it takes the same
// arguments as the document exports.
bool ExportMessageToPdfFileLogEvent::handleEvent()
{
    return localaction::HandleMessageRequest<kvis::data::LogEventExportMessageToPdfFileRequest>(
        *this, m_request, localaction::Outbound, true);
}
