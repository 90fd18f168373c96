/*
 * Builds the audit log entry for granting a folder key to a user, mirroring the document-key event
 * with a folder in place of the document. The constructor copies the class id and severity from
 * the catalogue and numbers the event per outcome with static counters. handleEvent parses the
 * stored request, walks down through the key to the folder and the user, and requires both ids to
 * be present and non-null. It then adds the ids as cn1 and cn2, and the names when
 * addEventDetails() allows.
 */
#include "insertfolderkeylogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "dbid.h"
#include "insertfolderkeyrequest3.pb.h"
#include "logdetail.h"

int InsertFolderKeyLogEvent::m_SuccessOutcomeCnt = 0;
int InsertFolderKeyLogEvent::m_FailureOutcomeCnt = 0;

InsertFolderKeyLogEvent::InsertFolderKeyLogEvent(int majorOpcode, int minorOpcode,
                                                 const std::string& request, int majorErcode,
                                                 int minorErcode, const std::string& reply,
                                                 QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // The operation's catalogue entry supplies both the class id and the severity.
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::INSERT_FOLDER_KEY);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // A non-SUCCESS major error code bumps the failure counter, otherwise the success counter. For
    // example, one success then one failure logs cnt 1 and cnt 1.
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

InsertFolderKeyLogEvent::~InsertFolderKeyLogEvent() = default;

int InsertFolderKeyLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int InsertFolderKeyLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

// Returns false for a parse failure or for any missing level on the way to the two ids. Name
// problems only cause warnings.
bool InsertFolderKeyLogEvent::handleEvent()
{
    kvis::data::InsertFolderKeyRequest request;
    if (!logdetail::Parse(request, m_request))
        return false;
    if (!request.has_folder_key()) {
        logdetail::Warn("Bad folder key!");
        return false;
    }
    // The key nests a folder and a user, and both must be present before their ids are read.
    const auto& key = request.folder_key();
    if (!key.has_folder_key_folder()) {
        logdetail::Warn("Bad folder key folder!");
        return false;
    }
    if (!key.has_folder_key_user()) {
        logdetail::Warn("Bad folder key user!");
        return false;
    }
    const kvis::data::Folder& folder = key.folder_key_folder();
    const kvis::data::User& user = key.folder_key_user();
    if (!folder.has_folder_id()) {
        logdetail::Warn("Bad folder id!");
        return false;
    }
    if (!user.has_user_id()) {
        logdetail::Warn("Bad user id!");
        return false;
    }
    // Null checks run after all presence checks. So an absent user id is reported before a null
    // folder id.
    if (DbId(folder.folder_id()).null()) {
        logdetail::Warn("Invalid folder id!");
        return false;
    }
    if (DbId(user.user_id()).null()) {
        logdetail::Warn("Invalid user id!");
        return false;
    }
    // The ids go to cn1 and cn2 before any name, so the grant is identified even when details are
    // off.
    logdetail::AddId(*this, "cn1", "folderId", folder.folder_id());
    logdetail::AddId(*this, "cn2", "userId", user.user_id());
    // Names are written only when addEventDetails() is true. When it is false, missing names raise
    // no warning.
    if (addEventDetails()) {
        // The names are details: a missing one is reported and left out,
        // the grant itself is still logged.
        if (!folder.has_folder_name())
            logdetail::Warn("Bad folder name!");
        if (!user.has_user_last_name())
            logdetail::Warn("Bad user last name!");
        if (!user.has_user_first_name())
            logdetail::Warn("Bad user first name!");
        logdetail::AddText(*this, "cs1", "folderName", folder.folder_name());
        logdetail::AddText(*this, "cs2", "userLastName", user.user_last_name());
        logdetail::AddText(*this, "cs3", "userFirstName", user.user_first_name());
        // The middle name has no presence check or warning; it is added whenever details are on.
        logdetail::AddText(*this, "cs4", "userMiddleName", user.user_middle_name());
    }
    // Reaching here means both ids were logged, whatever happened with the names.
    return true;
}
