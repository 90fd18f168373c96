/*
 * Records the linking of a document to a message as an audit event, with the message and document
 * ids read from the request alone. The constructor takes the class id and severity from the
 * catalogue entry for this insert and numbers the event in a class-wide success or failure
 * counter, written as "cnt". handleEvent then parses the request and adds the two ids, or returns
 * false at the first missing or null one.
 */
#include "insertmessagedocumentlogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "dbid.h"
#include "insertmessagedocumentrequest3.pb.h"
#include "logdetail.h"

// Shared by every instance of this class and never reset, so "cnt" numbers successes and failures
// separately: the third failed insert carries cnt=3 however many succeeded.
int InsertMessageDocumentLogEvent::m_SuccessOutcomeCnt = 0;
int InsertMessageDocumentLogEvent::m_FailureOutcomeCnt = 0;

InsertMessageDocumentLogEvent::InsertMessageDocumentLogEvent(int majorOpcode, int minorOpcode,
                                                             const std::string& request,
                                                             int majorErcode, int minorErcode,
                                                             const std::string& reply,
                                                             QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::INSERT_MESSAGE_DOCUMENT);
    m_cefDeviceEventClassId = audited.classId;
    // tr looks "Name" up in this class's own translation context, so the text can differ from that
    // of the other event classes.
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

InsertMessageDocumentLogEvent::~InsertMessageDocumentLogEvent() = default;

int InsertMessageDocumentLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int InsertMessageDocumentLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

bool InsertMessageDocumentLogEvent::handleEvent()
{
    kvis::data::InsertMessageDocumentRequest request;
    if (!logdetail::Parse(request, m_request))
        return false;
    if (!request.has_message_document()) {
        logdetail::Warn("Bad message document!");
        return false;
    }
    const auto& link = request.message_document();
    if (!link.has_message_document_message_id()) {
        logdetail::Warn("Bad message document message id!");
        return false;
    }
    if (!link.has_message_document_document_id()) {
        logdetail::Warn("Bad message document document id!");
        return false;
    }
    // A field that is present can still hold an id DbId reports as null; such an event is refused
    // rather than logged with it.
    if (DbId(link.message_document_message_id()).null()) {
        logdetail::Warn("Invalid message id!");
        return false;
    }
    if (DbId(link.message_document_document_id()).null()) {
        logdetail::Warn("Invalid document id!");
        return false;
    }
    logdetail::AddId(*this, "cn1", "messageId", link.message_document_message_id());
    logdetail::AddId(*this, "cn2", "documentId", link.message_document_document_id());
    return true;
}
