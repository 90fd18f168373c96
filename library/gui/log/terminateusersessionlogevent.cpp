/*
 * Audits a terminate-user-session reply. The constructor sets the TERMINATE_USER_SESSION class id,
 * name and severity and raises the count for the reply's outcome. handleEvent adds nothing, so the
 * line holds the cnt pair, the connection pairs and, on failure, the reason and message added by
 * ReplyLogEvent::operator().
 */
#include "terminateusersessionlogevent.h"

#include "auditcatalogue.h"

#include <cstdint>

// Separate success and failure counts, both static.
int TerminateUserSessionLogEvent::m_SuccessOutcomeCnt = 0;
int TerminateUserSessionLogEvent::m_FailureOutcomeCnt = 0;

TerminateUserSessionLogEvent::TerminateUserSessionLogEvent(int majorOpcode, int minorOpcode,
                                                           const std::string& request,
                                                           int majorErcode, int minorErcode,
                                                           const std::string& reply,
                                                           QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::TERMINATE_USER_SESSION);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // A failed reply raises only the failure count; for example, the first failure logs cnt 1 even
    // after several successes.
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

TerminateUserSessionLogEvent::~TerminateUserSessionLogEvent() = default;

int TerminateUserSessionLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int TerminateUserSessionLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

// Neither the request nor the reply is parsed, so this event is never dropped for bad payloads;
// only auditEvent() can suppress it.
bool TerminateUserSessionLogEvent::handleEvent()
{
    return true;
}
