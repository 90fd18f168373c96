/*
 * Builds the audit line for a paste into a document. The constructor takes the event's class id
 * and severity from the catalogue entry for LOG_PASTE_DOCUMENT, sets its translated name and
 * stamps the next count. handleEvent passes the raw request to the shared document-request
 * handler, and RequestLogEvent::operator() calls it only after auditEvent() agrees.
 */
#include "pastedocumentfromclipboardlogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "localaction.h"
#include "logeventpastedocumentfromclipboardrequest3.pb.h"

// One count shared by every instance, starting at zero before the first event is built.
int PasteDocumentFromClipboardLogEvent::m_Cnt = 0;

PasteDocumentFromClipboardLogEvent::PasteDocumentFromClipboardLogEvent(int majorOpcode,
                                                                       int minorOpcode,
                                                                       const std::string& request,
                                                                       QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::local::LOG_PASTE_DOCUMENT);
    m_cefDeviceEventClassId = audited.classId;
    // tr takes this class as its context, so the same "Name" key gives each event class its own
    // text.
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // The count rises when the event is built, not when it is logged, so an event that operator()
    // later drops still uses a number; the first event gets 1.
    addKeyValuePair("cnt", static_cast<std::uint32_t>(++m_Cnt));
}

PasteDocumentFromClipboardLogEvent::~PasteDocumentFromClipboardLogEvent() = default;

int PasteDocumentFromClipboardLogEvent::getCnt() const
{
    return m_Cnt;
}

bool PasteDocumentFromClipboardLogEvent::handleEvent()
{
    return localaction::HandleDocumentRequest<
        kvis::data::LogEventPasteDocumentFromClipboardRequest>(*this, m_request,
                                                               localaction::Inbound, true);
}
