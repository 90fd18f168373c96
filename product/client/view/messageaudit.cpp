#include "messageaudit.h"

#include "logeventcopymessagetoclipboardrequest3.pb.h"
#include "logeventexportmessagetopdffilerequest3.pb.h"
#include "logeventexportmessagetotextfilerequest3.pb.h"
#include "logeventpastemessagefromclipboardrequest3.pb.h"
#include "logeventprintmessagerequest3.pb.h"

namespace {

template <class Request>
std::string Payload(const kvis::data::Message& message, uint bytes)
{
    Request request;
    *request.mutable_message() = message;
    request.set_size(static_cast<int>(bytes));
    std::string payload;
    return request.SerializeToString(&payload) ? payload : std::string();
}

} // namespace

std::string MessageAuditPayload(common::Opcode majorOpcode, const kvis::data::Message& message, uint bytes)
{
    switch (majorOpcode) {
    case -13: return Payload<kvis::data::LogEventCopyMessageToClipboardRequest>(message, bytes);
    case -16: return Payload<kvis::data::LogEventExportMessageToPdfFileRequest>(message, bytes);
    case -17: return Payload<kvis::data::LogEventExportMessageToTextFileRequest>(message, bytes);
    case -19: return Payload<kvis::data::LogEventPasteMessageFromClipboardRequest>(message, bytes);
    case -21: return Payload<kvis::data::LogEventPrintMessageRequest>(message, bytes);
    default: return std::string();
    }
}
