/*
 * Builds the audit log entry for granting a document key to a user. The constructor copies the
 * class id and severity from the catalogue and numbers the event per outcome with static counters.
 * handleEvent parses the stored request and walks down through the key to the document and the
 * user. It rejects the event unless both ids are present and non-null, adds them as cn1 and cn2,
 * and then adds the document and user names when addEventDetails() allows.
 */
#include "insertdocumentkeylogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "dbid.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "logdetail.h"

int InsertDocumentKeyLogEvent::m_SuccessOutcomeCnt = 0;
int InsertDocumentKeyLogEvent::m_FailureOutcomeCnt = 0;

InsertDocumentKeyLogEvent::InsertDocumentKeyLogEvent(int majorOpcode, int minorOpcode,
                                                     const std::string& request, int majorErcode,
                                                     int minorErcode, const std::string& reply,
                                                     QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // The operation's catalogue entry supplies both the class id and the severity.
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::INSERT_DOCUMENT_KEY);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // A non-SUCCESS major error code bumps the failure counter, otherwise the success counter. For
    // example, two failed grants and then a successful one log cnt 1, 2, 1.
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

InsertDocumentKeyLogEvent::~InsertDocumentKeyLogEvent() = default;

int InsertDocumentKeyLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int InsertDocumentKeyLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

// Returns false for a parse failure or for any missing level on the way to the two ids. Name
// problems only cause warnings.
bool InsertDocumentKeyLogEvent::handleEvent()
{
    kvis::data::InsertDocumentKeyRequest request;
    if (!logdetail::Parse(request, m_request))
        return false;
    if (!request.has_document_key()) {
        logdetail::Warn("Bad document key!");
        return false;
    }
    // The key nests a document and a user, and both must be present before their ids are read.
    const auto& key = request.document_key();
    if (!key.has_document_key_document()) {
        logdetail::Warn("Bad document key document!");
        return false;
    }
    if (!key.has_document_key_user()) {
        logdetail::Warn("Bad document key user!");
        return false;
    }
    const kvis::data::Document& document = key.document_key_document();
    const kvis::data::User& user = key.document_key_user();
    if (!document.has_document_id()) {
        logdetail::Warn("Bad document id!");
        return false;
    }
    if (!user.has_user_id()) {
        logdetail::Warn("Bad user id!");
        return false;
    }
    // Null checks run after all presence checks. So a key with an absent user id and a null
    // document id is reported as a bad user id.
    if (DbId(document.document_id()).null()) {
        logdetail::Warn("Invalid document id!");
        return false;
    }
    if (DbId(user.user_id()).null()) {
        logdetail::Warn("Invalid user id!");
        return false;
    }
    // The ids go to cn1 and cn2 before any name, so the grant is identified even when details are
    // off.
    logdetail::AddId(*this, "cn1", "documentId", document.document_id());
    logdetail::AddId(*this, "cn2", "userId", user.user_id());
    // Names are written only when addEventDetails() is true. When it is false, a missing name
    // raises no warning either.
    if (addEventDetails()) {
        // The names are details: a missing one is reported and left out,
        // the grant itself is still logged.
        if (!document.has_document_name())
            logdetail::Warn("Bad document name!");
        if (!user.has_user_last_name())
            logdetail::Warn("Bad user last name!");
        if (!user.has_user_first_name())
            logdetail::Warn("Bad user first name!");
        logdetail::AddText(*this, "cs1", "documentName", document.document_name());
        logdetail::AddText(*this, "cs2", "userLastName", user.user_last_name());
        logdetail::AddText(*this, "cs3", "userFirstName", user.user_first_name());
        // The middle name has no presence check or warning; it is added whenever details are on.
        logdetail::AddText(*this, "cs4", "userMiddleName", user.user_middle_name());
    }
    // Reaching here means both ids were logged, whatever happened with the names.
    return true;
}
