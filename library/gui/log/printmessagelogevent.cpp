/*
 * Builds the audit line for printing a message. The class id and severity come from the
 * LOG_PRINT_MESSAGE entry. handleEvent gives the request to the message-request handler as
 * outbound, and the constructor numbers each event built.
 */
#include "printmessagelogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "localaction.h"
#include "logeventprintmessagerequest3.pb.h"

// One count for all print-message events, starting at zero.
int PrintMessageLogEvent::m_Cnt = 0;

PrintMessageLogEvent::PrintMessageLogEvent(int majorOpcode, int minorOpcode,
                                           const std::string& request, QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::local::LOG_PRINT_MESSAGE);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // The first event built gets 1, whether or not it is logged.
    addKeyValuePair("cnt", static_cast<std::uint32_t>(++m_Cnt));
}

PrintMessageLogEvent::~PrintMessageLogEvent() = default;

int PrintMessageLogEvent::getCnt() const
{
    return m_Cnt;
}

bool PrintMessageLogEvent::handleEvent()
{
    // Outbound, matching the document print; the paste events use Inbound.
    return localaction::HandleMessageRequest<kvis::data::LogEventPrintMessageRequest>(
        *this, m_request, localaction::Outbound, true);
}
