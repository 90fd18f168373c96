#include "exportdocumenttotextfilelogevent.h"

#include <cstdint>

#include "localaction.h"
#include "logeventexportdocumenttotextfilerequest3.pb.h"

int ExportDocumentToTextFileLogEvent::m_Cnt = 0;

ExportDocumentToTextFileLogEvent::ExportDocumentToTextFileLogEvent(int majorOpcode, int minorOpcode,
                                                                   const std::string& request,
                                                                   QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    m_cefDeviceEventClassId = 20;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = cef::Severity7;
    addKeyValuePair("cnt", static_cast<std::uint32_t>(++m_Cnt));
}

ExportDocumentToTextFileLogEvent::~ExportDocumentToTextFileLogEvent() = default;

int ExportDocumentToTextFileLogEvent::getCnt() const
{
    return m_Cnt;
}

bool ExportDocumentToTextFileLogEvent::handleEvent()
{
    return localaction::HandleDocumentRequest<kvis::data::LogEventExportDocumentToTextFileRequest>(
        *this, m_request, localaction::Outbound, true);
}
