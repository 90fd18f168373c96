/*
 * Builds the audit log entry for exporting a message to a text file, a local action carried by a
 * request alone. The constructor copies the class id and severity from the catalogue and numbers
 * the event with one static counter, as no error code is passed in. handleEvent passes the stored
 * request to the shared message helper in localaction.
 */
#include "exportmessagetotextfilelogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "localaction.h"
#include "logeventexportmessagetotextfilerequest3.pb.h"

// A single counter, shared by every instance and starting at zero.
int ExportMessageToTextFileLogEvent::m_Cnt = 0;

ExportMessageToTextFileLogEvent::ExportMessageToTextFileLogEvent(int majorOpcode, int minorOpcode,
                                                                 const std::string& request,
                                                                 QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::local::LOG_EXPORT_MESSAGE_TEXT);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // Each construction increments the counter before logging it, so counts start at 1.
    addKeyValuePair("cnt", static_cast<std::uint32_t>(++m_Cnt));
}

ExportMessageToTextFileLogEvent::~ExportMessageToTextFileLogEvent() = default;

int ExportMessageToTextFileLogEvent::getCnt() const
{
    return m_Cnt;
}

// This differs from the PDF message export only in the request type given to
// localaction::HandleMessageRequest.
bool ExportMessageToTextFileLogEvent::handleEvent()
{
    return localaction::HandleMessageRequest<kvis::data::LogEventExportMessageToTextFileRequest>(
        *this, m_request, localaction::Outbound, true);
}
