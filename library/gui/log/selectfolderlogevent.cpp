/*
 * Audits a select-folder reply. The constructor sets the SELECT_FOLDER class id, name and severity
 * and takes the next count for the reply's outcome. handleEvent parses the reply and lists the
 * folder ids as cs1, and the base class's operator() writes the line.
 */
#include "selectfolderlogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "logdetail.h"
#include "selectfolderreply3.pb.h"

// Two static counts, one per outcome, shared across instances.
int SelectFolderLogEvent::m_SuccessOutcomeCnt = 0;
int SelectFolderLogEvent::m_FailureOutcomeCnt = 0;

SelectFolderLogEvent::SelectFolderLogEvent(int majorOpcode, int minorOpcode,
                                           const std::string& request, int majorErcode,
                                           int minorErcode, const std::string& reply,
                                           QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::SELECT_FOLDER);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // A non-success code raises the failure count, any success raises the success count, and only
    // the raised count is logged.
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

SelectFolderLogEvent::~SelectFolderLogEvent() = default;

int SelectFolderLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int SelectFolderLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

bool SelectFolderLogEvent::handleEvent()
{
    kvis::data::SelectFolderReply reply;
    // A parse failure ends the event with no line written.
    if (!logdetail::Parse(reply, m_reply))
        return false;
    // No folders means no cs1 pair, but the line is still written.
    if (reply.folder_size() == 0)
        return true;
    addKeyValuePair("cs1Label", ClientLogEvent::label("folderIdList"));
    // Records with no folder id show up as 0, keeping the list the same length as the reply.
    addKeyValuePair("cs1", logdetail::IdList(reply.folder(), [](const auto& record) {
                        return record.has_folder_id() ? record.folder_id() : 0;
                    }));
    return true;
}
