/*
 * Builds the audit log event for a message update reply. The constructor takes the class id and
 * severity from the catalogue entry for the update-message operation. It also counts the event as
 * a success or a failure in class-wide counters and adds the new count under "cnt". handleEvent
 * then parses the request's stored bytes, checks its message and adds the message id and, when
 * details are on, the subject.
 */
#include "updatemessagelogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "localaction.h"
#include "logdetail.h"
#include "updatemessagerequest3.pb.h"

// Shared by all instances and counted from program start; nothing here resets them.
int UpdateMessageLogEvent::m_SuccessOutcomeCnt = 0;
int UpdateMessageLogEvent::m_FailureOutcomeCnt = 0;

UpdateMessageLogEvent::UpdateMessageLogEvent(int majorOpcode, int minorOpcode,
                                             const std::string& request, int majorErcode,
                                             int minorErcode, const std::string& reply,
                                             QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // Evaluated at compile time: the operation's catalogue entry must be a constant.
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::UPDATE_MESSAGE);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // Pre-increment numbers the events from 1: the first failure logs cnt 1, the second 2. Any
    // error code other than SUCCESS counts as a failure, and successes have their own numbering.
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

UpdateMessageLogEvent::~UpdateMessageLogEvent() = default;

int UpdateMessageLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int UpdateMessageLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

bool UpdateMessageLogEvent::handleEvent()
{
    kvis::data::UpdateMessageRequest request;
    // A request that does not parse fails the event, and nothing beyond the count is added.
    if (!logdetail::Parse(request, m_request))
        return false;
    const kvis::data::Message& message = request.message();
    // has_message is passed separately, since message() still yields a default record when the
    // field is absent.
    if (!localaction::CheckMessage(request.has_message(), message))
        return false;
    logdetail::AddId(*this, "cn1", "messageId", message.message_id());
    // An update that only files the message elsewhere carries no subject;
    // it is reported, and the update still logged.
    if (!message.has_message_subject())
        logdetail::Warn("Bad message subject!");
    else if (addEventDetails())
        logdetail::AddText(*this, "cs1", "messageSubject", message.message_subject());
    return true;
}
