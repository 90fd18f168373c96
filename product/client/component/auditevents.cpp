#include "auditevents.h"

#include <cstddef>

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
    Event event(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, nullptr);
    return event();
}

template <class Event>
std::string RequestLine(common::Opcode majorOpcode, common::Opcode minorOpcode,
                        const std::string& request)
{
    Event event(majorOpcode, minorOpcode, request, nullptr);
    return event();
}

using ReplyMaker = std::string (*)(common::Opcode, common::Opcode, const std::string&,
                                   common::Ercode, common::Ercode, const std::string&);
using RequestMaker = std::string (*)(common::Opcode, common::Opcode, const std::string&);

// One row per audited operation: its major code, the kind its event carries
// as minor code, and the event class that writes its line.
template <class Maker>
struct AuditedOperation
{
    common::Opcode majorOpcode;
    common::Evcode kind;
    Maker make;
};

// Server replies.
constexpr AuditedOperation<ReplyMaker> AUDITED_REPLIES[] = {
    {common::op::AUTHENTICATE_USER, -2, &ReplyLine<AuthenticateUserLogEvent>},
    {common::op::TERMINATE_USER_SESSION, -45, &ReplyLine<TerminateUserSessionLogEvent>},
    {common::op::DELETE_DOCUMENT, -8, &ReplyLine<DeleteDocumentLogEvent>},
    {common::op::DELETE_FOLDER, -11, &ReplyLine<DeleteFolderLogEvent>},
    {common::op::DELETE_MESSAGE_DOCUMENT, -14, &ReplyLine<DeleteMessageDocumentLogEvent>},
    {common::op::DELETE_MESSAGE, -15, &ReplyLine<DeleteMessageLogEvent>},
    {common::op::DELETE_MESSAGE_USER, -16, &ReplyLine<DeleteMessageUserLogEvent>},
    {common::op::INSERT_DOCUMENT_KEY, -23, &ReplyLine<InsertDocumentKeyLogEvent>},
    {common::op::INSERT_DOCUMENT, -22, &ReplyLine<InsertDocumentLogEvent>},
    {common::op::INSERT_FOLDER_KEY, -25, &ReplyLine<InsertFolderKeyLogEvent>},
    {common::op::INSERT_FOLDER, -24, &ReplyLine<InsertFolderLogEvent>},
    {common::op::INSERT_MESSAGE_DOCUMENT, -28, &ReplyLine<InsertMessageDocumentLogEvent>},
    {common::op::INSERT_MESSAGE, -29, &ReplyLine<InsertMessageLogEvent>},
    {common::op::INSERT_MESSAGE_USER, -30, &ReplyLine<InsertMessageUserLogEvent>},
    {common::op::SELECT_DOCUMENT, -37, &ReplyLine<SelectDocumentLogEvent>},
    {common::op::SELECT_FOLDER, -39, &ReplyLine<SelectFolderLogEvent>},
    {common::op::SELECT_MESSAGE, -43, &ReplyLine<SelectMessageLogEvent>},
    {common::op::SELECT_USER, -44, &ReplyLine<SelectUserLogEvent>},
    {common::op::UPDATE_DOCUMENT, -48, &ReplyLine<UpdateDocumentLogEvent>},
    {common::op::UPDATE_FOLDER, -52, &ReplyLine<UpdateFolderLogEvent>},
    {common::op::UPDATE_MESSAGE, -60, &ReplyLine<UpdateMessageLogEvent>},
};

// Local audit requests; they end at the router.
constexpr AuditedOperation<RequestMaker> AUDITED_REQUESTS[] = {
    {common::local::LOG_COPY_DOCUMENT, -6, &RequestLine<CopyDocumentToClipboardLogEvent>},
    {common::local::LOG_COPY_MESSAGE, -7, &RequestLine<CopyMessageToClipboardLogEvent>},
    {common::local::LOG_EXPORT_DOCUMENT_PDF, -18, &RequestLine<ExportDocumentToPdfFileLogEvent>},
    {common::local::LOG_EXPORT_DOCUMENT_TEXT, -19, &RequestLine<ExportDocumentToTextFileLogEvent>},
    {common::local::LOG_EXPORT_MESSAGE_PDF, -20, &RequestLine<ExportMessageToPdfFileLogEvent>},
    {common::local::LOG_EXPORT_MESSAGE_TEXT, -21, &RequestLine<ExportMessageToTextFileLogEvent>},
    {common::local::LOG_PASTE_DOCUMENT, -33, &RequestLine<PasteDocumentFromClipboardLogEvent>},
    {common::local::LOG_PASTE_MESSAGE, -34, &RequestLine<PasteMessageFromClipboardLogEvent>},
    {common::local::LOG_PRINT_DOCUMENT, -35, &RequestLine<PrintDocumentLogEvent>},
    {common::local::LOG_PRINT_MESSAGE, -36, &RequestLine<PrintMessageLogEvent>},
};

template <class Maker, std::size_t N>
const AuditedOperation<Maker>* Find(const AuditedOperation<Maker> (&table)[N], common::Opcode majorOpcode)
{
    for (const AuditedOperation<Maker>& operation : table)
        if (operation.majorOpcode == majorOpcode)
            return &operation;
    return nullptr;
}

template <class Maker, std::size_t N>
bool FindKind(const AuditedOperation<Maker> (&table)[N], common::Opcode majorOpcode, common::Evcode& kind)
{
    const AuditedOperation<Maker>* operation = Find(table, majorOpcode);
    if (operation == nullptr)
        return false;
    kind = operation->kind;
    return true;
}

} // namespace

bool FindReplyEventKind(common::Opcode majorOpcode, common::Evcode& kind)
{
    return FindKind(AUDITED_REPLIES, majorOpcode, kind);
}

bool FindRequestEventKind(common::Opcode majorOpcode, common::Evcode& kind)
{
    return FindKind(AUDITED_REQUESTS, majorOpcode, kind);
}

std::string MakeReplyLine(common::Opcode majorOpcode, common::Opcode minorOpcode,
                          const std::string& request, common::Ercode majorErcode,
                          common::Ercode minorErcode, const std::string& reply)
{
    const AuditedOperation<ReplyMaker>* operation = Find(AUDITED_REPLIES, majorOpcode);
    if (operation == nullptr)
        return std::string();
    return operation->make(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

std::string MakeRequestLine(common::Opcode majorOpcode, common::Opcode minorOpcode,
                            const std::string& request)
{
    const AuditedOperation<RequestMaker>* operation = Find(AUDITED_REQUESTS, majorOpcode);
    if (operation == nullptr)
        return std::string();
    return operation->make(majorOpcode, minorOpcode, request);
}

} // namespace audit
