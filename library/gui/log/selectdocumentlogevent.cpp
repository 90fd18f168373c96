/*
 * Audits a select-document reply. The constructor takes the catalogue data for SELECT_DOCUMENT and
 * numbers the event with the count for its outcome. handleEvent parses the stored reply and adds
 * the ids of the documents it holds. ReplyLogEvent::operator() then adds the connection pairs and
 * the success or failure outcome.
 */
#include "selectdocumentlogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "logdetail.h"
#include "selectdocumentreply3.pb.h"

// Success and failure are counted apart, and each count is shared by all instances.
int SelectDocumentLogEvent::m_SuccessOutcomeCnt = 0;
int SelectDocumentLogEvent::m_FailureOutcomeCnt = 0;

SelectDocumentLogEvent::SelectDocumentLogEvent(int majorOpcode, int minorOpcode,
                                               const std::string& request, int majorErcode,
                                               int minorErcode, const std::string& reply,
                                               QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::SELECT_DOCUMENT);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // Exactly one of the two counts rises. For example, success, failure, success gives cnt values
    // 1, 1 and 2.
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

SelectDocumentLogEvent::~SelectDocumentLogEvent() = default;

int SelectDocumentLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int SelectDocumentLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

bool SelectDocumentLogEvent::handleEvent()
{
    kvis::data::SelectDocumentReply reply;
    // A reply that cannot be parsed yields false, so operator() writes no line at all.
    if (!logdetail::Parse(reply, m_reply))
        return false;
    // An empty result still logs, just with no cs1 pair.
    if (reply.document_size() == 0)
        return true;
    addKeyValuePair("cs1Label", ClientLogEvent::label("documentIdList"));
    // A record without a document id shows up as 0, so the list keeps one entry per record.
    addKeyValuePair("cs1", logdetail::IdList(reply.document(), [](const auto& record) {
                        return record.has_document_id() ? record.document_id() : 0;
                    }));
    return true;
}
