#include "insertmessagelogevent.h"

#include <cstdint>

#include "auditcatalogue.h"
#include "dbid.h"
#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "logdetail.h"

int InsertMessageLogEvent::m_SuccessOutcomeCnt = 0;
int InsertMessageLogEvent::m_FailureOutcomeCnt = 0;

InsertMessageLogEvent::InsertMessageLogEvent(int majorOpcode, int minorOpcode,
                                             const std::string& request, int majorErcode,
                                             int minorErcode, const std::string& reply,
                                             QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    constexpr const audit::AuditedOperation& audited = audit::Of(common::op::INSERT_MESSAGE);
    m_cefDeviceEventClassId = audited.classId;
    m_cefName = tr("Name").toUtf8().toStdString();
    m_cefSeverity = audited.severity;
    addKeyValuePair("cnt",
                    static_cast<std::uint32_t>(majorErcode != common::er::SUCCESS ? ++m_FailureOutcomeCnt
                                                                : ++m_SuccessOutcomeCnt));
}

InsertMessageLogEvent::~InsertMessageLogEvent() = default;

int InsertMessageLogEvent::getSuccessOutcomeCnt() const
{
    return m_SuccessOutcomeCnt;
}

int InsertMessageLogEvent::getFailureOutcomeCnt() const
{
    return m_FailureOutcomeCnt;
}

bool InsertMessageLogEvent::handleEvent()
{
    if (logdetail::InsertAnswerUnread<kvis::data::InsertMessageReply>(
            m_majorErcode, m_minorErcode, m_reply,
            [](const kvis::data::InsertMessageReply& reply) { return reply.has_message_id(); })) {
        // The answer was lost or cannot be read, and the message may have
        // been made: the attempt is logged from the request, without the id
        // only the answer could give.
        kvis::data::InsertMessageRequest request;
        if (!logdetail::Parse(request, m_request))
            return false;
        if (!request.has_message()) {
            logdetail::Warn("Bad message!");
            return false;
        }
        if (addEventDetails() && request.message().has_message_subject())
            logdetail::AddText(*this, "cs1", "messageSubject", request.message().message_subject());
        return true;
    }
    kvis::data::InsertMessageReply reply;
    if (!logdetail::Parse(reply, m_reply))
        return false;
    // The new id exists only in the reply; a failed insert has none.
    if (!reply.has_message_id()) {
        logdetail::Warn("Bad message id!");
        return false;
    }
    if (DbId(reply.message_id()).null()) {
        logdetail::Warn("Invalid message id!");
        return false;
    }
    logdetail::AddId(*this, "cn1", "messageId", reply.message_id());
    if (addEventDetails()) {
        // The request is read for the subject only, a detail: whatever
        // keeps it from being read is reported, and the insert still logged.
        kvis::data::InsertMessageRequest request;
        if (!logdetail::Parse(request, m_request))
            return true;
        if (!request.has_message()) {
            logdetail::Warn("Bad message!");
            return true;
        }
        if (!request.message().has_message_subject()) {
            logdetail::Warn("Bad message subject!");
            return true;
        }
        logdetail::AddText(*this, "cs1", "messageSubject", request.message().message_subject());
    }
    return true;
}
