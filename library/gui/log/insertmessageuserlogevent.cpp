/*
 * Records the adding of a user to a message as an audit event, with both ids read from the
 * message-user record in the request. The constructor sets the catalogue's class id and severity
 * and numbers the event in the class-wide success or failure counter. handleEvent parses the
 * request, checks that each id is present and not null, in turn, and adds them as cn1 and cn2.
 */
#include "insertmessageuserlogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "dbid.h"
#include "insertmessageuserrequest3.pb.h"
#include "logdetail.h"

int InsertMessageUserLogEvent::m_SuccessOutcomeCnt = 0;
int InsertMessageUserLogEvent::m_FailureOutcomeCnt = 0;

InsertMessageUserLogEvent::InsertMessageUserLogEvent(int majorOpcode, int minorOpcode,
                                                     const std::string& request, int majorErcode,
                                                     int minorErcode, const std::string& reply,
                                                     QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::INSERT_MESSAGE_USER);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // The counter is chosen by the major code alone: any value other than common::er::SUCCESS
    // counts as a failure, and the incremented value is the one written.
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

InsertMessageUserLogEvent::~InsertMessageUserLogEvent() = default;

int InsertMessageUserLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int InsertMessageUserLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

// The reply is never read, so the ids logged are the ones asked for, whether or not the server
// made the link.
bool InsertMessageUserLogEvent::handleEvent()
{
    kvis::data::InsertMessageUserRequest request;
    if (!logdetail::Parse(request, m_request))
        return false;
    if (!request.has_message()) {
        logdetail::Warn("Bad message user!");
        return false;
    }
    const auto& link = request.message();
    if (!link.has_message_user_message_id()) {
        logdetail::Warn("Bad message user message id!");
        return false;
    }
    if (!link.has_message_user_user_id()) {
        logdetail::Warn("Bad message user user id!");
        return false;
    }
    if (DbId(link.message_user_message_id()).null()) {
        logdetail::Warn("Invalid message id!");
        return false;
    }
    if (DbId(link.message_user_user_id()).null()) {
        logdetail::Warn("Invalid user id!");
        return false;
    }
    logdetail::AddId(*this, "cn1", "messageId", link.message_user_message_id());
    logdetail::AddId(*this, "cn2", "userId", link.message_user_user_id());
    return true;
}
