/*
 * Audits an update-document reply from the request that was sent rather than the reply.
 * handleEvent parses the request, checks that a document record with a non-null id is present, and
 * logs that id as cn1. When details are on, it also logs the name, or the description if the name
 * is empty. Any check that fails warns and suppresses the line. The constructor numbers the event
 * by outcome, as the other reply events do.
 */
#include "updatedocumentlogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "dbid.h"
#include "logdetail.h"
#include "updatedocumentrequest3.pb.h"

// Per-outcome counts shared by all instances.
int UpdateDocumentLogEvent::m_SuccessOutcomeCnt = 0;
int UpdateDocumentLogEvent::m_FailureOutcomeCnt = 0;

UpdateDocumentLogEvent::UpdateDocumentLogEvent(int majorOpcode, int minorOpcode,
                                               const std::string& request, int majorErcode,
                                               int minorErcode, const std::string& reply,
                                               QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::UPDATE_DOCUMENT);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // The success count rises only for a success code, and every other code raises the failure
    // count.
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

UpdateDocumentLogEvent::~UpdateDocumentLogEvent() = default;

int UpdateDocumentLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int UpdateDocumentLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

bool UpdateDocumentLogEvent::handleEvent()
{
    kvis::data::UpdateDocumentRequest request;
    // The request is read even for a failed reply, so a failed update still logs the document id
    // the client sent.
    if (!logdetail::Parse(request, m_request))
        return false;
    // Each missing or invalid part warns and returns false, and operator() then writes no line.
    if (!request.has_document()) {
        logdetail::Warn("Bad document!");
        return false;
    }
    const auto& record = request.document();
    if (!record.has_document_id()) {
        logdetail::Warn("Bad document id!");
        return false;
    }
    // A present id is still rejected when DbId reports it as null.
    if (DbId(record.document_id()).null()) {
        logdetail::Warn("Invalid document id!");
        return false;
    }
    // The id is logged whether or not details are on.
    logdetail::AddId(*this, "cn1", "documentId", record.document_id());
    // For example, a record with an empty name logs its description under the documentDescription
    // label.
    if (addEventDetails()) {
        // The name when there is one, else the description.
        if (!record.document_name().empty())
            logdetail::AddText(*this, "cs1", "documentName", record.document_name());
        else
            logdetail::AddText(*this, "cs1", "documentDescription", record.document_description());
    }
    return true;
}
