#include "pastemessagefromclipboardlogevent.h"

#include <cstdint>

#include "localaction.h"
#include "logeventpastemessagefromclipboardrequest3.pb.h"

int PasteMessageFromClipboardLogEvent::m_Cnt = 0;

PasteMessageFromClipboardLogEvent::PasteMessageFromClipboardLogEvent(int majorOpcode,
                                                                     int minorOpcode,
                                                                     const std::string& request,
                                                                     QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    m_cefDeviceEventClassId = 37;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = cef::Severity2;
    addKeyValuePair("cnt", static_cast<std::uint32_t>(++m_Cnt));
}

PasteMessageFromClipboardLogEvent::~PasteMessageFromClipboardLogEvent() = default;

int PasteMessageFromClipboardLogEvent::getCnt() const
{
    return m_Cnt;
}

bool PasteMessageFromClipboardLogEvent::handleEvent()
{
    return localaction::HandleMessageRequest<kvis::data::LogEventPasteMessageFromClipboardRequest>(
        *this, m_request, localaction::Inbound, true);
}
