#include "exportmessagetotextfilelogevent.h"

#include <cstdint>

#include "localaction.h"
#include "logeventexportmessagetotextfilerequest3.pb.h"

int ExportMessageToTextFileLogEvent::m_Cnt = 0;

ExportMessageToTextFileLogEvent::ExportMessageToTextFileLogEvent(int majorOpcode, int minorOpcode,
                                                                 const std::string& request,
                                                                 QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    m_cefDeviceEventClassId = 22;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = cef::Severity7;
    addKeyValuePair("cnt", static_cast<std::uint32_t>(++m_Cnt));
}

ExportMessageToTextFileLogEvent::~ExportMessageToTextFileLogEvent() = default;

int ExportMessageToTextFileLogEvent::getCnt() const
{
    return m_Cnt;
}

bool ExportMessageToTextFileLogEvent::handleEvent()
{
    return localaction::HandleMessageRequest<kvis::data::LogEventExportMessageToTextFileRequest>(
        *this, m_request, localaction::Outbound, true);
}
