#include "copydocumenttoclipboardlogevent.h"

#include <cstdint>

#include "localaction.h"
#include "logeventcopydocumenttoclipboardrequest3.pb.h"

int CopyDocumentToClipboardLogEvent::m_Cnt = 0;

CopyDocumentToClipboardLogEvent::CopyDocumentToClipboardLogEvent(int majorOpcode, int minorOpcode,
                                                                 const std::string& request,
                                                                 QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    m_cefDeviceEventClassId = 4;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = cef::Severity7;
    addKeyValuePair("cnt", static_cast<std::uint32_t>(++m_Cnt));
}

CopyDocumentToClipboardLogEvent::~CopyDocumentToClipboardLogEvent() = default;

int CopyDocumentToClipboardLogEvent::getCnt() const
{
    return m_Cnt;
}

bool CopyDocumentToClipboardLogEvent::handleEvent()
{
    return localaction::HandleDocumentRequest<kvis::data::LogEventCopyDocumentToClipboardRequest>(
        *this, m_request, localaction::Outbound, false);
}
