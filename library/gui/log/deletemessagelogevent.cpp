/*
 * Builds the audit log entry for deleting a message. The constructor copies the class id and
 * severity from the catalogue entry for the operation and numbers the event within its outcome,
 * success or failure. handleEvent parses the stored request and requires a non-null message id. It
 * adds the subject as a detail when the subject is present and details are enabled.
 */
#include "deletemessagelogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "dbid.h"
#include "deletemessagerequest3.pb.h"
#include "logdetail.h"

int DeleteMessageLogEvent::m_SuccessOutcomeCnt = 0;
int DeleteMessageLogEvent::m_FailureOutcomeCnt = 0;

DeleteMessageLogEvent::DeleteMessageLogEvent(int majorOpcode, int minorOpcode,
                                             const std::string& request, int majorErcode,
                                             int minorErcode, const std::string& reply,
                                             QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::DELETE_MESSAGE);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // The counters are static and split by outcome. For example, the third failed deletion logs
    // cnt 3, however many deletions succeeded.
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

DeleteMessageLogEvent::~DeleteMessageLogEvent() = default;

int DeleteMessageLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int DeleteMessageLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

// Only a parse failure, or an absent or null message id, returns false. Gaps in the user id or the
// subject are warned about, but the event is kept.
bool DeleteMessageLogEvent::handleEvent()
{
    kvis::data::DeleteMessageRequest request;
    if (!logdetail::Parse(request, m_request))
        return false;
    if (!request.has_message_id()) {
        logdetail::Warn("Bad message id!");
        return false;
    }
    if (DbId(request.message_id()).null()) {
        logdetail::Warn("Invalid message id!");
        return false;
    }
    // The id is added before the optional fields are checked, so their warnings never remove it.
    logdetail::AddId(*this, "cn1", "messageId", request.message_id());
    // Neither the user id (never written) nor the subject (a detail) is
    // needed to log the deletion; their absence is only reported.
    if (!request.has_message_user_id())
        logdetail::Warn("Bad message user id!");
    // An absent subject is warned about even when addEventDetails() is false. A present subject is
    // added only when details are enabled.
    if (!request.has_message_subject())
        logdetail::Warn("Bad message subject!");
    else if (addEventDetails())
        logdetail::AddText(*this, "cs1", "messageSubject", request.message_subject());
    return true;
}
