/*
 * Builds the serialized audit request for a message pane's copy, PDF or text export, paste or
 * print: MessageAuditPayload picks the protobuf request type from the major opcode, and the
 * Payload template fills that type with the message and byte count and serializes it.
 */
#include "messageaudit.h"

#include "logeventcopymessagetoclipboardrequest3.pb.h"
#include "logeventexportmessagetopdffilerequest3.pb.h"
#include "logeventexportmessagetotextfilerequest3.pb.h"
#include "logeventpastemessagefromclipboardrequest3.pb.h"
#include "logeventprintmessagerequest3.pb.h"

namespace {

// Request is any generated request type with a message field and a size field. A failed
// serialization yields an empty string rather than a partial one, so the caller gets the same
// empty result as for an unknown opcode.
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
    case common::local::LOG_COPY_MESSAGE:
        return Payload<kvis::data::LogEventCopyMessageToClipboardRequest>(message, bytes);
    case common::local::LOG_EXPORT_MESSAGE_PDF:
        return Payload<kvis::data::LogEventExportMessageToPdfFileRequest>(message, bytes);
    case common::local::LOG_EXPORT_MESSAGE_TEXT:
        return Payload<kvis::data::LogEventExportMessageToTextFileRequest>(message, bytes);
    case common::local::LOG_PASTE_MESSAGE:
        return Payload<kvis::data::LogEventPasteMessageFromClipboardRequest>(message, bytes);
    case common::local::LOG_PRINT_MESSAGE:
        return Payload<kvis::data::LogEventPrintMessageRequest>(message, bytes);
    // Opcodes outside the five audit kinds produce no payload.
    default:
        return std::string();
    }
}
