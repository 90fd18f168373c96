/*
 * Audits a select-user reply. The constructor applies the SELECT_USER catalogue data and numbers
 * the event by outcome. handleEvent parses the stored reply and lists the user ids as cs1, and
 * ReplyLogEvent::operator() finishes the line.
 */
#include "selectuserlogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "logdetail.h"
#include "selectuserreply3.pb.h"

// Outcome counts shared by all select-user events.
int SelectUserLogEvent::m_SuccessOutcomeCnt = 0;
int SelectUserLogEvent::m_FailureOutcomeCnt = 0;

SelectUserLogEvent::SelectUserLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                                       int majorErcode, int minorErcode, const std::string& reply,
                                       QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::SELECT_USER);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // Only the count for this reply's outcome rises.
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

SelectUserLogEvent::~SelectUserLogEvent() = default;

int SelectUserLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int SelectUserLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

bool SelectUserLogEvent::handleEvent()
{
    kvis::data::SelectUserReply reply;
    // A reply that does not parse suppresses the whole line.
    if (!logdetail::Parse(reply, m_reply))
        return false;
    // With no users, the line has no cs1.
    if (reply.user_size() == 0)
        return true;
    addKeyValuePair("cs1Label", ClientLogEvent::label("userIdList"));
    // A record missing its user id shows up as 0.
    addKeyValuePair("cs1", logdetail::IdList(reply.user(), [](const auto& record) {
                        return record.has_user_id() ? record.user_id() : 0;
                    }));
    return true;
}
