/*
 * Builds the audit event of a document deletion reply and fills its details from the request that
 * was sent, never from the reply text.
 */
#include "deletedocumentlogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "dbid.h"
#include "deletedocumentrequest3.pb.h"
#include "logdetail.h"

int DeleteDocumentLogEvent::m_SuccessOutcomeCnt = 0;
int DeleteDocumentLogEvent::m_FailureOutcomeCnt = 0;

DeleteDocumentLogEvent::DeleteDocumentLogEvent(int majorOpcode, int minorOpcode,
                                               const std::string& request, int majorErcode,
                                               int minorErcode, const std::string& reply,
                                               QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::DELETE_DOCUMENT);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // The major error code chooses the counter: any code other than SUCCESS advances the failure
    // count, so the two counts number their events separately.
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

DeleteDocumentLogEvent::~DeleteDocumentLogEvent() = default;

int DeleteDocumentLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int DeleteDocumentLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

bool DeleteDocumentLogEvent::handleEvent()
{
    kvis::data::DeleteDocumentRequest request;
    // A request that does not parse fails the event before any pair is added.
    if (!logdetail::Parse(request, m_request))
        return false;
    if (!request.has_document_id()) {
        logdetail::Warn("Bad document id!");
        return false;
    }
    // An id that is present but null by DbId fails the event too, so each deletion that succeeds
    // here carries a usable cn1.
    if (DbId(request.document_id()).null()) {
        logdetail::Warn("Invalid document id!");
        return false;
    }
    // The id is added whatever addEventDetails says; only the name depends on it.
    logdetail::AddId(*this, "cn1", "documentId", request.document_id());
    // The name is only a detail: without it the deletion is still logged.
    if (!request.has_document_name())
        logdetail::Warn("Bad document name!");
    else if (addEventDetails())
        logdetail::AddText(*this, "cs1", "documentName", request.document_name());
    return true;
}
