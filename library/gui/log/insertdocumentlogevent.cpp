/*
 * Builds the audit log entry for inserting a document, which needs both sides of the exchange: the
 * name is in the request, and the new id only in the reply. handleEvent first parses the request
 * and requires a document in it. It then asks logdetail::InsertAnswerUnread whether the reply
 * should be skipped. If so, the event is logged from the request alone; otherwise the reply is
 * parsed and its non-null id added as cn1. The constructor splits static outcome counters on the
 * major error code.
 */
#include "insertdocumentlogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "dbid.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "logdetail.h"

int InsertDocumentLogEvent::m_SuccessOutcomeCnt = 0;
int InsertDocumentLogEvent::m_FailureOutcomeCnt = 0;

InsertDocumentLogEvent::InsertDocumentLogEvent(int majorOpcode, int minorOpcode,
                                               const std::string& request, int majorErcode,
                                               int minorErcode, const std::string& reply,
                                               QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::INSERT_DOCUMENT);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // The failure counter advances for any major error code other than SUCCESS, and the success
    // counter otherwise. Each class keeps its own pair.
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

InsertDocumentLogEvent::~InsertDocumentLogEvent() = default;

int InsertDocumentLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int InsertDocumentLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

bool InsertDocumentLogEvent::handleEvent()
{
    // The request is parsed first on both paths. So a request that will not parse, or has no
    // document, rejects the event even when the reply is good.
    kvis::data::InsertDocumentRequest request;
    if (!logdetail::Parse(request, m_request))
        return false;
    if (!request.has_document()) {
        logdetail::Warn("Bad document!");
        return false;
    }
    // InsertAnswerUnread receives both error codes, the raw reply and a predicate testing for the
    // id field. A true result takes the request-only path.
    if (logdetail::InsertAnswerUnread<kvis::data::InsertDocumentReply>(
            m_majorErcode, m_minorErcode, m_reply,
            [](const kvis::data::InsertDocumentReply& reply) { return reply.has_document_id(); })) {
        // The answer was lost or cannot be read, and the document may have
        // been made: the attempt is logged from the request, without the id
        // only the answer could give.
        if (addEventDetails() && request.document().has_document_name())
            logdetail::AddText(*this, "cs1", "documentName", request.document().document_name());
        // Returns true without cn1, so the attempt is logged with no id.
        return true;
    }
    kvis::data::InsertDocumentReply reply;
    // The reply is parsed again here for its contents.
    if (!logdetail::Parse(reply, m_reply))
        return false;
    // The new id exists only in the reply; a failed insert has none.
    if (!reply.has_document_id()) {
        logdetail::Warn("Bad document id!");
        return false;
    }
    // An id that is present but null is rejected with its own warning.
    if (DbId(reply.document_id()).null()) {
        logdetail::Warn("Invalid document id!");
        return false;
    }
    // The id comes from the reply; on this path the request contributes only the name.
    logdetail::AddId(*this, "cn1", "documentId", reply.document_id());
    if (addEventDetails()) {
        // The name is a detail: without it the insert is still logged.
        if (!request.document().has_document_name())
            logdetail::Warn("Bad document name!");
        else
            logdetail::AddText(*this, "cs1", "documentName", request.document().document_name());
    }
    // A missing name has already been warned about and does not reject the insert.
    return true;
}
