/*
 * Maps each audited major operation code to the log-event class that writes its line, and answers
 * the router's questions about audited messages. Two tables pair majors with maker functions: one
 * for server replies and one for local audit requests. Each maker is a template instance that
 * builds the matching event class on the stack and returns what calling it yields. The kind and
 * the off-bus flag come from the catalogue tables REPLIES and REQUESTS. Compile-time checks tie
 * the maker tables to those tables, so a catalogue row without an event class fails the build, and
 * so does any change to either table's count.
 */
#include "auditevents.h"

#include <cstddef>

#include "auditcatalogue.h"
#include "authenticateuserlogevent.h"
#include "copydocumenttoclipboardlogevent.h"
#include "copymessagetoclipboardlogevent.h"
#include "deletedocumentlogevent.h"
#include "deletefolderlogevent.h"
#include "deletemessagedocumentlogevent.h"
#include "deletemessagelogevent.h"
#include "deletemessageuserlogevent.h"
#include "exportdocumenttopdffilelogevent.h"
#include "exportdocumenttotextfilelogevent.h"
#include "exportmessagetopdffilelogevent.h"
#include "exportmessagetotextfilelogevent.h"
#include "insertdocumentkeylogevent.h"
#include "insertdocumentlogevent.h"
#include "insertfolderkeylogevent.h"
#include "insertfolderlogevent.h"
#include "insertmessagedocumentlogevent.h"
#include "insertmessagelogevent.h"
#include "insertmessageuserlogevent.h"
#include "pastedocumentfromclipboardlogevent.h"
#include "pastemessagefromclipboardlogevent.h"
#include "printdocumentlogevent.h"
#include "printmessagelogevent.h"
#include "selectdocumentlogevent.h"
#include "selectfolderlogevent.h"
#include "selectmessagelogevent.h"
#include "selectuserlogevent.h"
#include "terminateusersessionlogevent.h"
#include "updatedocumentlogevent.h"
#include "updatefolderlogevent.h"
#include "updatemessagelogevent.h"

namespace audit {

namespace {

// Builds the event of the message on the stack, without parent, and returns
// what calling it once yields.
template <class Event>
std::string ReplyLine(common::Opcode majorOpcode, common::Opcode minorOpcode,
                      const std::string& request, common::Ercode majorErcode,
                      common::Ercode minorErcode, const std::string& reply)
{
    // No parent is given, so no QObject tree owns the event, and it is destroyed when this
    // function returns; only the returned string survives.
    Event event(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, nullptr);
    return event();
}

template <class Event>
std::string RequestLine(common::Opcode majorOpcode, common::Opcode minorOpcode,
                        const std::string& request)
{
    // The request-only constructor, since a local audit request has no error codes or reply
    // payload.
    Event event(majorOpcode, minorOpcode, request, nullptr);
    return event();
}

using ReplyMaker = std::string (*)(common::Opcode, common::Opcode, const std::string&,
                                   common::Ercode, common::Ercode, const std::string&);
using RequestMaker = std::string (*)(common::Opcode, common::Opcode, const std::string&);

// The event class that writes the line of each audited operation; what else
// describes the operation (its kind, class id and severity) is in the audit
// catalogue.
template <class Maker>
struct EventMaker
{
    // Compared by equality in FindMaker; the first row with a matching major wins.
    common::Opcode majorOpcode;
    // A plain function pointer, so the tables can be constexpr arrays.
    Maker make;
};

// Server replies.
constexpr EventMaker<ReplyMaker> REPLY_MAKERS[] = {
    {common::op::AUTHENTICATE_USER, &ReplyLine<AuthenticateUserLogEvent>},
    {common::op::TERMINATE_USER_SESSION, &ReplyLine<TerminateUserSessionLogEvent>},
    {common::op::DELETE_DOCUMENT, &ReplyLine<DeleteDocumentLogEvent>},
    {common::op::DELETE_FOLDER, &ReplyLine<DeleteFolderLogEvent>},
    {common::op::DELETE_MESSAGE_DOCUMENT, &ReplyLine<DeleteMessageDocumentLogEvent>},
    {common::op::DELETE_MESSAGE, &ReplyLine<DeleteMessageLogEvent>},
    {common::op::DELETE_MESSAGE_USER, &ReplyLine<DeleteMessageUserLogEvent>},
    {common::op::INSERT_DOCUMENT_KEY, &ReplyLine<InsertDocumentKeyLogEvent>},
    {common::op::INSERT_DOCUMENT, &ReplyLine<InsertDocumentLogEvent>},
    {common::op::INSERT_FOLDER_KEY, &ReplyLine<InsertFolderKeyLogEvent>},
    {common::op::INSERT_FOLDER, &ReplyLine<InsertFolderLogEvent>},
    {common::op::INSERT_MESSAGE_DOCUMENT, &ReplyLine<InsertMessageDocumentLogEvent>},
    {common::op::INSERT_MESSAGE, &ReplyLine<InsertMessageLogEvent>},
    {common::op::INSERT_MESSAGE_USER, &ReplyLine<InsertMessageUserLogEvent>},
    {common::op::SELECT_DOCUMENT, &ReplyLine<SelectDocumentLogEvent>},
    {common::op::SELECT_FOLDER, &ReplyLine<SelectFolderLogEvent>},
    {common::op::SELECT_MESSAGE, &ReplyLine<SelectMessageLogEvent>},
    {common::op::SELECT_USER, &ReplyLine<SelectUserLogEvent>},
    {common::op::UPDATE_DOCUMENT, &ReplyLine<UpdateDocumentLogEvent>},
    {common::op::UPDATE_FOLDER, &ReplyLine<UpdateFolderLogEvent>},
    {common::op::UPDATE_MESSAGE, &ReplyLine<UpdateMessageLogEvent>},
};

// Local audit requests; they end at the router.
constexpr EventMaker<RequestMaker> REQUEST_MAKERS[] = {
    {common::local::LOG_COPY_DOCUMENT, &RequestLine<CopyDocumentToClipboardLogEvent>},
    {common::local::LOG_COPY_MESSAGE, &RequestLine<CopyMessageToClipboardLogEvent>},
    {common::local::LOG_EXPORT_DOCUMENT_PDF, &RequestLine<ExportDocumentToPdfFileLogEvent>},
    {common::local::LOG_EXPORT_DOCUMENT_TEXT, &RequestLine<ExportDocumentToTextFileLogEvent>},
    {common::local::LOG_EXPORT_MESSAGE_PDF, &RequestLine<ExportMessageToPdfFileLogEvent>},
    {common::local::LOG_EXPORT_MESSAGE_TEXT, &RequestLine<ExportMessageToTextFileLogEvent>},
    {common::local::LOG_PASTE_DOCUMENT, &RequestLine<PasteDocumentFromClipboardLogEvent>},
    {common::local::LOG_PASTE_MESSAGE, &RequestLine<PasteMessageFromClipboardLogEvent>},
    {common::local::LOG_PRINT_DOCUMENT, &RequestLine<PrintDocumentLogEvent>},
    {common::local::LOG_PRINT_MESSAGE, &RequestLine<PrintMessageLogEvent>},
};

// Linear scan of the 21 reply rows or the 10 request rows; the returned pointer stays valid
// because the tables are static.
template <class Maker, std::size_t N>
const EventMaker<Maker>* FindMaker(const EventMaker<Maker> (&table)[N], common::Opcode majorOpcode)
{
    for (const EventMaker<Maker>& maker : table)
        if (maker.majorOpcode == majorOpcode)
            return &maker;
    return nullptr;
}

// On a miss, kind keeps whatever the caller put in it, so callers must test the result before
// reading kind.
template <std::size_t N>
bool FindKind(const AuditedOperation (&table)[N], common::Opcode majorOpcode, common::Evcode& kind)
{
    const AuditedOperation* operation = Find(table, majorOpcode);
    if (operation == nullptr)
        return false;
    kind = operation->kind;
    return true;
}

// Each audited operation has its event class, and each event class its row.
template <class Maker, std::size_t M, std::size_t N>
constexpr bool SameOperations(const EventMaker<Maker> (&makers)[M], const AuditedOperation (&table)[N])
{
    // The counts must match and every maker's major must have a catalogue row. This runs at
    // compile time through the static_asserts below, so Find must be usable in constant
    // expressions.
    if (M != N)
        return false;
    for (const EventMaker<Maker>& maker : makers)
        if (Find(table, maker.majorOpcode) == nullptr)
            return false;
    return true;
}
// Adding an audited reply to the catalogue without a maker row here, or the reverse, fails the
// build instead of silently logging nothing at run time.
static_assert(SameOperations(REPLY_MAKERS, REPLIES), "an audited reply without its event class");
static_assert(SameOperations(REQUEST_MAKERS, REQUESTS), "an audit request without its event class");

} // namespace

// Reads only the catalogue; the maker table is not consulted, but the static_assert keeps the two
// in step.
bool FindReplyEventKind(common::Opcode majorOpcode, common::Evcode& kind)
{
    return FindKind(REPLIES, majorOpcode, kind);
}

bool FindRequestEventKind(common::Opcode majorOpcode, common::Evcode& kind)
{
    return FindKind(REQUESTS, majorOpcode, kind);
}

// A major absent from REPLIES gives false without looking at any flag.
bool AuditedOffBus(common::Opcode majorOpcode)
{
    const AuditedOperation* operation = Find(REPLIES, majorOpcode);
    return operation != nullptr && operation->auditedOffBus;
}

// An unmapped major gives an empty line without building any event, so the caller sees the same
// result as from an event that logs nothing.
std::string MakeReplyLine(common::Opcode majorOpcode, common::Opcode minorOpcode,
                          const std::string& request, common::Ercode majorErcode,
                          common::Ercode minorErcode, const std::string& reply)
{
    const EventMaker<ReplyMaker>* operation = FindMaker(REPLY_MAKERS, majorOpcode);
    if (operation == nullptr)
        return std::string();
    return operation->make(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

// Same shape as MakeReplyLine but over REQUEST_MAKERS, passing only the opcodes and the request
// text.
std::string MakeRequestLine(common::Opcode majorOpcode, common::Opcode minorOpcode,
                            const std::string& request)
{
    const EventMaker<RequestMaker>* operation = FindMaker(REQUEST_MAKERS, majorOpcode);
    if (operation == nullptr)
        return std::string();
    return operation->make(majorOpcode, minorOpcode, request);
}

} // namespace audit
