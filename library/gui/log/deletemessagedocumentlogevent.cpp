/*
 * Builds the audit log entry for detaching a document from a message. The constructor copies the
 * class id and severity from the audit catalogue entry for the operation. It then tags the event
 * with a running count, kept separately for successful and failed replies. handleEvent parses the
 * stored request, requires both the message id and the document id to be present and non-null, and
 * then adds them as cn1 and cn2. The counters are static, so they count across all instances of
 * this class.
 */
#include "deletemessagedocumentlogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "dbid.h"
#include "deletemessagedocumentrequest3.pb.h"
#include "logdetail.h"

// One counter per outcome, shared by every instance of the class and starting at zero.
int DeleteMessageDocumentLogEvent::m_SuccessOutcomeCnt = 0;
int DeleteMessageDocumentLogEvent::m_FailureOutcomeCnt = 0;

DeleteMessageDocumentLogEvent::DeleteMessageDocumentLogEvent(int majorOpcode, int minorOpcode,
                                                             const std::string& request,
                                                             int majorErcode, int minorErcode,
                                                             const std::string& reply,
                                                             QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // The reference is constexpr, so audit::Of must resolve this operation's catalogue entry as a
    // constant expression.
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::DELETE_MESSAGE_DOCUMENT);
    m_cefDeviceEventClassId = audited.classId;
    // tr looks up "Name" in this class's own translation context, so each event class can
    // translate it differently.
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // Any major error code other than SUCCESS counts as a failure, and each event advances only
    // one counter. For example, after two failures and one success, the next failure logs cnt 3
    // and the next success logs cnt 2.
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

DeleteMessageDocumentLogEvent::~DeleteMessageDocumentLogEvent() = default;

// Reads the static total, the same for every instance. It may exceed the cnt this event logged
// once later events have been built.
int DeleteMessageDocumentLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int DeleteMessageDocumentLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

// Returns false when the request does not parse, or when either id is absent or null; the field
// problems are warned about first. The ids are added only after all checks pass, so a rejected
// event carries neither id.
bool DeleteMessageDocumentLogEvent::handleEvent()
{
    kvis::data::DeleteMessageDocumentRequest request;
    if (!logdetail::Parse(request, m_request))
        return false;
    if (!request.has_message_document_message_id()) {
        logdetail::Warn("Bad message document message id!");
        return false;
    }
    if (!request.has_message_document_document_id()) {
        logdetail::Warn("Bad message document document id!");
        return false;
    }
    // Both presence checks run before any null check, so an absent field is reported as bad, not
    // invalid.
    if (DbId(request.message_document_message_id()).null()) {
        logdetail::Warn("Invalid message id!");
        return false;
    }
    if (DbId(request.message_document_document_id()).null()) {
        logdetail::Warn("Invalid document id!");
        return false;
    }
    // Here cn1 is the message id and cn2 the document id. Sibling events reuse these keys, for
    // example cn2 is the user id when a message user is deleted.
    logdetail::AddId(*this, "cn1", "messageId", request.message_document_message_id());
    logdetail::AddId(*this, "cn2", "documentId", request.message_document_document_id());
    return true;
}
