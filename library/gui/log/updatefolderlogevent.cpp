/*
 * Audits an update-folder reply from its request. handleEvent parses the request and requires a
 * folder record with a non-null id, which it logs as cn1. When details are on, it adds the folder
 * name, or the description if the name is empty. A failed check warns and leaves no line, and the
 * constructor counts events by outcome.
 */
#include "updatefolderlogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "dbid.h"
#include "logdetail.h"
#include "updatefolderrequest3.pb.h"

// Success and failure counts shared by every update-folder event.
int UpdateFolderLogEvent::m_SuccessOutcomeCnt = 0;
int UpdateFolderLogEvent::m_FailureOutcomeCnt = 0;

UpdateFolderLogEvent::UpdateFolderLogEvent(int majorOpcode, int minorOpcode,
                                           const std::string& request, int majorErcode,
                                           int minorErcode, const std::string& reply,
                                           QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::UPDATE_FOLDER);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // Exactly one count rises per event built.
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

UpdateFolderLogEvent::~UpdateFolderLogEvent() = default;

int UpdateFolderLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int UpdateFolderLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

bool UpdateFolderLogEvent::handleEvent()
{
    kvis::data::UpdateFolderRequest request;
    // The request, not the reply, is parsed, so failed updates still log the folder the client
    // sent.
    if (!logdetail::Parse(request, m_request))
        return false;
    // Any missing part warns and returns false, which suppresses the whole line.
    if (!request.has_folder()) {
        logdetail::Warn("Bad folder!");
        return false;
    }
    const auto& record = request.folder();
    if (!record.has_folder_id()) {
        logdetail::Warn("Bad folder id!");
        return false;
    }
    // A present id is still rejected when DbId calls it null.
    if (DbId(record.folder_id()).null()) {
        logdetail::Warn("Invalid folder id!");
        return false;
    }
    // The id goes into every line, with or without details.
    logdetail::AddId(*this, "cn1", "folderId", record.folder_id());
    // For example, a folder with an empty name is logged under folderDescription with its
    // description.
    if (addEventDetails()) {
        // The name when there is one, else the description.
        if (!record.folder_name().empty())
            logdetail::AddText(*this, "cs1", "folderName", record.folder_name());
        else
            logdetail::AddText(*this, "cs1", "folderDescription", record.folder_description());
    }
    return true;
}
