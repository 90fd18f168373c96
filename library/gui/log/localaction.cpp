/*
 * Checks the document or message carried by a local audit request and adds its id. When the user's
 * details bit is set, it also adds the direction of movement, the size and the name or subject.
 * CheckMessage also stands alone, validating a message without adding pairs.
 */
#include "localaction.h"

#include <cstdint>

#include "dbid.h"

namespace localaction {

namespace {

// The direction goes in as its enum value, 0 or 1, and the size under "in" for Inbound and "out"
// for Outbound, so only one of the two keys appears.
void AddMovement(LogEvent& event, int size, Direction direction)
{
    event.addKeyValuePair("deviceDirection", static_cast<std::int32_t>(direction));
    event.addKeyValuePair(direction == Inbound ? "in" : "out", static_cast<std::int32_t>(size));
}

} // namespace

bool AddDocument(LogEvent& event, bool hasDocument, const kvis::data::Document& document, int size,
                 Direction direction, bool nameExpected)
{
    if (!hasDocument) {
        logdetail::Warn("Bad document!");
        return false;
    }
    if (!document.has_document_id()) {
        logdetail::Warn("Bad document id!");
        return false;
    }
    if (DbId(document.document_id()).null()) {
        logdetail::Warn("Invalid document id!");
        return false;
    }
    // A missing name only warns: the id is still added, and as document_name() is then empty,
    // AddText adds no name pair.
    if (nameExpected && !document.has_document_name())
        logdetail::Warn("Bad document name!");
    logdetail::AddId(event, "cn1", "documentId", document.document_id());
    if (event.addEventDetails()) {
        AddMovement(event, size, direction);
        logdetail::AddText(event, "cs1", "documentName", document.document_name());
    }
    return true;
}

bool CheckMessage(bool hasMessage, const kvis::data::Message& message)
{
    if (!hasMessage) {
        logdetail::Warn("Bad message!");
        return false;
    }
    if (!message.has_message_id()) {
        logdetail::Warn("Bad message id!");
        return false;
    }
    if (DbId(message.message_id()).null()) {
        logdetail::Warn("Invalid message id!");
        return false;
    }
    return true;
}

bool AddMessage(LogEvent& event, bool hasMessage, const kvis::data::Message& message, int size,
                Direction direction, bool subjectExpected)
{
    if (!CheckMessage(hasMessage, message))
        return false;
    if (subjectExpected && !message.has_message_subject())
        logdetail::Warn("Bad message subject!");
    // The id is added before the details check, so it appears even when details are off.
    logdetail::AddId(event, "cn1", "messageId", message.message_id());
    if (event.addEventDetails()) {
        AddMovement(event, size, direction);
        logdetail::AddText(event, "cs1", "messageSubject", message.message_subject());
    }
    return true;
}

} // namespace localaction
