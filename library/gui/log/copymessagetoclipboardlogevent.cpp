/*
 * Builds the audit event of a message copied to the clipboard from its local request, and reads
 * the message's details from that request once the event is handled.
 */
#include "copymessagetoclipboardlogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "localaction.h"
#include "logeventcopymessagetoclipboardrequest3.pb.h"

int CopyMessageToClipboardLogEvent::m_Cnt = 0;

CopyMessageToClipboardLogEvent::CopyMessageToClipboardLogEvent(int majorOpcode, int minorOpcode,
                                                               const std::string& request,
                                                               QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::local::LOG_COPY_MESSAGE);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // One class-wide counter, advanced as each event is built: the second such event in the
    // process carries cnt 2.
    addKeyValuePair("cnt", static_cast<std::uint32_t>(++m_Cnt));
}

CopyMessageToClipboardLogEvent::~CopyMessageToClipboardLogEvent() = default;

int CopyMessageToClipboardLogEvent::getCnt() const
{
    return m_Cnt;
}

bool CopyMessageToClipboardLogEvent::handleEvent()
{
    // The request is read as a LogEventCopyMessageToClipboardRequest, and this event's result is
    // whatever the shared message handler returns.
    return localaction::HandleMessageRequest<kvis::data::LogEventCopyMessageToClipboardRequest>(
        *this, m_request, localaction::Outbound, false);
}
