/*
 * Builds the audit line for a paste into a message. Catalogue entry LOG_PASTE_MESSAGE supplies the
 * class id and severity, the constructor numbers the event, and handleEvent hands the raw request
 * to the message-request handler. The flow matches the document paste event except for the handler
 * and the protobuf type.
 */
#include "pastemessagefromclipboardlogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "localaction.h"
#include "logeventpastemessagefromclipboardrequest3.pb.h"

// Static, so all paste-into-message events share it no matter which window builds them.
int PasteMessageFromClipboardLogEvent::m_Cnt = 0;

PasteMessageFromClipboardLogEvent::PasteMessageFromClipboardLogEvent(int majorOpcode,
                                                                     int minorOpcode,
                                                                     const std::string& request,
                                                                     QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::local::LOG_PASTE_MESSAGE);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // Pre-increment numbers events 1, 2, 3 in build order; the number is taken even if operator()
    // later returns an empty line.
    addKeyValuePair("cnt", static_cast<std::uint32_t>(++m_Cnt));
}

PasteMessageFromClipboardLogEvent::~PasteMessageFromClipboardLogEvent() = default;

int PasteMessageFromClipboardLogEvent::getCnt() const
{
    return m_Cnt;
}

bool PasteMessageFromClipboardLogEvent::handleEvent()
{
    // Inbound, like the document paste; the print events pass Outbound.
    return localaction::HandleMessageRequest<kvis::data::LogEventPasteMessageFromClipboardRequest>(
        *this, m_request, localaction::Inbound, true);
}
