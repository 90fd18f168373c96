#include "insertfolderlogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "dbid.h"
#include "insertfolderreply3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "logdetail.h"

int InsertFolderLogEvent::m_SuccessOutcomeCnt = 0;
int InsertFolderLogEvent::m_FailureOutcomeCnt = 0;

InsertFolderLogEvent::InsertFolderLogEvent(int majorOpcode, int minorOpcode,
                                           const std::string& request, int majorErcode,
                                           int minorErcode, const std::string& reply,
                                           QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::INSERT_FOLDER);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

InsertFolderLogEvent::~InsertFolderLogEvent() = default;

int InsertFolderLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int InsertFolderLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

bool InsertFolderLogEvent::handleEvent()
{
    if (logdetail::InsertAnswerUnread<kvis::data::InsertFolderReply>(
            m_majorErcode, m_minorErcode, m_reply,
            [](const kvis::data::InsertFolderReply& reply) { return reply.has_folder_id(); })) {
        // The answer was lost or cannot be read, and the folder may have
        // been made: the attempt is logged from the request, without the id
        // only the answer could give.
        kvis::data::InsertFolderRequest request;
        if (!logdetail::Parse(request, m_request))
            return false;
        if (!request.has_folder()) {
            logdetail::Warn("Bad folder!");
            return false;
        }
        if (addEventDetails() && request.folder().has_folder_name())
            logdetail::AddText(*this, "cs1", "folderName", request.folder().folder_name());
        return true;
    }
    kvis::data::InsertFolderReply reply;
    if (!logdetail::Parse(reply, m_reply))
        return false;
    // The new id exists only in the reply; a failed insert has none.
    if (!reply.has_folder_id()) {
        logdetail::Warn("Bad folder id!");
        return false;
    }
    if (DbId(reply.folder_id()).null()) {
        logdetail::Warn("Invalid folder id!");
        return false;
    }
    logdetail::AddId(*this, "cn1", "folderId", reply.folder_id());
    if (addEventDetails()) {
        // The request is read for the name only, a detail: whatever
        // keeps it from being read is reported, and the insert still logged.
        kvis::data::InsertFolderRequest request;
        if (!logdetail::Parse(request, m_request))
            return true;
        if (!request.has_folder()) {
            logdetail::Warn("Bad folder!");
            return true;
        }
        if (!request.folder().has_folder_name()) {
            logdetail::Warn("Bad folder name!");
            return true;
        }
        logdetail::AddText(*this, "cs1", "folderName", request.folder().folder_name());
    }
    return true;
}
