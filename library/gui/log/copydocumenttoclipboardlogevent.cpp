/*
 * Builds the audit event of a document copied to the clipboard from its local request, and reads
 * the document's details from that request once the event is handled.
 */
#include "copydocumenttoclipboardlogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "localaction.h"
#include "logeventcopydocumenttoclipboardrequest3.pb.h"

int CopyDocumentToClipboardLogEvent::m_Cnt = 0;

CopyDocumentToClipboardLogEvent::CopyDocumentToClipboardLogEvent(int majorOpcode, int minorOpcode,
                                                                 const std::string& request,
                                                                 QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::local::LOG_COPY_DOCUMENT);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // One class-wide counter, advanced as each event is built: the third such event in the process
    // carries cnt 3.
    addKeyValuePair("cnt", static_cast<std::uint32_t>(++m_Cnt));
}

CopyDocumentToClipboardLogEvent::~CopyDocumentToClipboardLogEvent() = default;

int CopyDocumentToClipboardLogEvent::getCnt() const
{
    return m_Cnt;
}

bool CopyDocumentToClipboardLogEvent::handleEvent()
{
    // The request is read as a LogEventCopyDocumentToClipboardRequest, and this event's result is
    // whatever the shared document handler returns.
    return localaction::HandleDocumentRequest<kvis::data::LogEventCopyDocumentToClipboardRequest>(
        *this, m_request, localaction::Outbound, false);
}
