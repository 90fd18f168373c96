#include "pastedocumentfromclipboardlogevent.h"

#include <cstdint>

#include "localaction.h"
#include "logeventpastedocumentfromclipboardrequest3.pb.h"

int PasteDocumentFromClipboardLogEvent::m_Cnt = 0;

PasteDocumentFromClipboardLogEvent::PasteDocumentFromClipboardLogEvent(int majorOpcode,
                                                                       int minorOpcode,
                                                                       const std::string& request,
                                                                       QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    m_cefDeviceEventClassId = 36;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = cef::Severity2;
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
