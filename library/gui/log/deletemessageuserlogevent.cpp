/*
 * Builds the audit log entry for deleting one user's copy of a message. The constructor copies the
 * class id and severity from the catalogue and numbers the event per outcome with static counters.
 * handleEvent parses the stored request, rejects it unless both the message id and the user id are
 * present and non-null, and then records them as cn1 and cn2.
 */
#include "deletemessageuserlogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "dbid.h"
#include "deletemessageuserrequest3.pb.h"
#include "logdetail.h"

int DeleteMessageUserLogEvent::m_SuccessOutcomeCnt = 0;
int DeleteMessageUserLogEvent::m_FailureOutcomeCnt = 0;

DeleteMessageUserLogEvent::DeleteMessageUserLogEvent(int majorOpcode, int minorOpcode,
                                                     const std::string& request, int majorErcode,
                                                     int minorErcode, const std::string& reply,
                                                     QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // The operation's catalogue entry supplies both the class id and the severity, so changing
    // either happens in the catalogue, not here.
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::DELETE_MESSAGE_USER);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // A non-SUCCESS major error code bumps the failure counter, otherwise the success counter. The
    // new value is logged as cnt, so the first failure and the first success both show 1.
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

DeleteMessageUserLogEvent::~DeleteMessageUserLogEvent() = default;

int DeleteMessageUserLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int DeleteMessageUserLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

// Every failing check returns false, and the ids are added only after all four checks pass.
bool DeleteMessageUserLogEvent::handleEvent()
{
    kvis::data::DeleteMessageUserRequest request;
    if (!logdetail::Parse(request, m_request))
        return false;
    if (!request.has_message_user_message_id()) {
        logdetail::Warn("Bad message user message id!");
        return false;
    }
    if (!request.has_message_user_user_id()) {
        logdetail::Warn("Bad message user user id!");
        return false;
    }
    // The null checks come after both presence checks, so a request missing the user id is
    // reported as a bad user id even if its message id is null.
    if (DbId(request.message_user_message_id()).null()) {
        logdetail::Warn("Invalid message id!");
        return false;
    }
    if (DbId(request.message_user_user_id()).null()) {
        logdetail::Warn("Invalid user id!");
        return false;
    }
    // Key order matches the message-document event: cn1 stays the message id, and cn2 holds the
    // second id.
    logdetail::AddId(*this, "cn1", "messageId", request.message_user_message_id());
    logdetail::AddId(*this, "cn2", "userId", request.message_user_user_id());
    return true;
}
