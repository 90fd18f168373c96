/*
 * Builds the audit event of a folder deletion reply, numbering it by outcome and filling its
 * details from the request that was sent.
 */
#include "deletefolderlogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "dbid.h"
#include "deletefolderrequest3.pb.h"
#include "logdetail.h"

int DeleteFolderLogEvent::m_SuccessOutcomeCnt = 0;
int DeleteFolderLogEvent::m_FailureOutcomeCnt = 0;

DeleteFolderLogEvent::DeleteFolderLogEvent(int majorOpcode, int minorOpcode,
                                           const std::string& request, int majorErcode,
                                           int minorErcode, const std::string& reply,
                                           QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::DELETE_FOLDER);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // Any major error code other than SUCCESS counts as a failure: after two failed deletions and
    // one that succeeded, the next failure carries cnt 3.
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

DeleteFolderLogEvent::~DeleteFolderLogEvent() = default;

int DeleteFolderLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int DeleteFolderLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

bool DeleteFolderLogEvent::handleEvent()
{
    kvis::data::DeleteFolderRequest request;
    // A request that does not parse fails the event before any pair is added.
    if (!logdetail::Parse(request, m_request))
        return false;
    if (!request.has_folder_id()) {
        logdetail::Warn("Bad folder id!");
        return false;
    }
    // A present but null folder id is refused as well, so every event that gets past here carries
    // a usable cn1.
    if (DbId(request.folder_id()).null()) {
        logdetail::Warn("Invalid folder id!");
        return false;
    }
    // The id goes in regardless of addEventDetails; only the folder name waits on it.
    logdetail::AddId(*this, "cn1", "folderId", request.folder_id());
    // The name is only a detail: without it the deletion is still logged.
    if (!request.has_folder_name())
        logdetail::Warn("Bad folder name!");
    else if (addEventDetails())
        logdetail::AddText(*this, "cs1", "folderName", request.folder_name());
    return true;
}
