/*
 * Builds the audit event of a log-on reply: the catalogue row supplies class id and severity, a
 * class-wide counter numbers the outcome, and nothing from the request or reply reaches the line.
 */
#include "authenticateuserlogevent.h"

#include "auditcatalogue.h"

#include <cstdint>

int AuthenticateUserLogEvent::m_SuccessOutcomeCnt = 0;
int AuthenticateUserLogEvent::m_FailureOutcomeCnt = 0;

AuthenticateUserLogEvent::AuthenticateUserLogEvent(int majorOpcode, int minorOpcode,
                                                   const std::string& request, int majorErcode,
                                                   int minorErcode, const std::string& reply,
                                                   QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // Resolved at compile time, so a major with no catalogue row stops the build.
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::AUTHENTICATE_USER);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // Successes and failures are counted apart, and at construction, whether or not a line is
    // later written: a success, a failure, then a success carry cnt 1, 1 and 2.
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

AuthenticateUserLogEvent::~AuthenticateUserLogEvent() = default;

int AuthenticateUserLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int AuthenticateUserLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

bool AuthenticateUserLogEvent::handleEvent()
{
    // Neither the hashes and keys of the request nor those of the reply
    // belong in a log.
    return true;
}
