/*
 * Audits a select-message reply. The SELECT_MESSAGE catalogue entry gives the class id and
 * severity, and the constructor stamps a count kept separately for each outcome. handleEvent
 * parses the reply and adds the message ids as cs1 before ReplyLogEvent::operator() adds the
 * connection and outcome pairs.
 */
#include "selectmessagelogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "logdetail.h"
#include "selectmessagereply3.pb.h"

// Shared by every instance and counted separately for success and failure.
int SelectMessageLogEvent::m_SuccessOutcomeCnt = 0;
int SelectMessageLogEvent::m_FailureOutcomeCnt = 0;

SelectMessageLogEvent::SelectMessageLogEvent(int majorOpcode, int minorOpcode,
                                             const std::string& request, int majorErcode,
                                             int minorErcode, const std::string& reply,
                                             QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::SELECT_MESSAGE);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    // For example, two failures after one success give cnt 1, then failure cnt 1 and 2.
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

SelectMessageLogEvent::~SelectMessageLogEvent() = default;

int SelectMessageLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int SelectMessageLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

bool SelectMessageLogEvent::handleEvent()
{
    kvis::data::SelectMessageReply reply;
    // An unparsable reply returns false, and operator() turns that into an empty line.
    if (!logdetail::Parse(reply, m_reply))
        return false;
    // A reply with no messages logs without cs1.
    if (reply.message_size() == 0)
        return true;
    addKeyValuePair("cs1Label", ClientLogEvent::label("messageIdList"));
    // Records without a message id add 0, one entry per record.
    addKeyValuePair("cs1", logdetail::IdList(reply.message(), [](const auto& record) {
                        return record.has_message_id() ? record.message_id() : 0;
                    }));
    return true;
}
