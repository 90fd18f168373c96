#include "auditevents.h"

#include <iterator>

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

struct AuditedOperation
{
    common::Opcode majorOpcode;
    common::Evcode kind;
};

// Server replies; the event class that writes each line is named alongside.
constexpr AuditedOperation AUDITED_REPLIES[] = {
    {3, -2},   // AuthenticateUserLogEvent
    {4, -45},  // TerminateUserSessionLogEvent
    {7, -8},   // DeleteDocumentLogEvent
    {10, -11}, // DeleteFolderLogEvent
    {13, -14}, // DeleteMessageDocumentLogEvent
    {15, -15}, // DeleteMessageLogEvent
    {16, -16}, // DeleteMessageUserLogEvent
    {21, -23}, // InsertDocumentKeyLogEvent
    {22, -22}, // InsertDocumentLogEvent
    {24, -25}, // InsertFolderKeyLogEvent
    {25, -24}, // InsertFolderLogEvent
    {28, -28}, // InsertMessageDocumentLogEvent
    {30, -29}, // InsertMessageLogEvent
    {31, -30}, // InsertMessageUserLogEvent
    {37, -37}, // SelectDocumentLogEvent
    {40, -39}, // SelectFolderLogEvent
    {46, -43}, // SelectMessageLogEvent
    {50, -44}, // SelectUserLogEvent
    {53, -48}, // UpdateDocumentLogEvent
    {56, -52}, // UpdateFolderLogEvent
    {61, -60}, // UpdateMessageLogEvent
};

// Local audit requests; they end at the router.
constexpr AuditedOperation AUDITED_REQUESTS[] = {
    {-12, -6},  // CopyDocumentToClipboardLogEvent
    {-13, -7},  // CopyMessageToClipboardLogEvent
    {-14, -18}, // ExportDocumentToPdfFileLogEvent
    {-15, -19}, // ExportDocumentToTextFileLogEvent
    {-16, -20}, // ExportMessageToPdfFileLogEvent
    {-17, -21}, // ExportMessageToTextFileLogEvent
    {-18, -33}, // PasteDocumentFromClipboardLogEvent
    {-19, -34}, // PasteMessageFromClipboardLogEvent
    {-20, -35}, // PrintDocumentLogEvent
    {-21, -36}, // PrintMessageLogEvent
};

template <std::size_t N>
bool FindKind(const AuditedOperation (&table)[N], common::Opcode majorOpcode,
              common::Evcode& kind)
{
    for (const AuditedOperation& operation : table) {
        if (operation.majorOpcode == majorOpcode) {
            kind = operation.kind;
            return true;
        }
    }
    return false;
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

} // namespace

std::string MakeReplyLine(common::Opcode majorOpcode, common::Opcode minorOpcode,
                          const std::string& request, common::Ercode majorErcode,
                          common::Ercode minorErcode, const std::string& reply)
{
    using Maker = std::string (*)(common::Opcode, common::Opcode, const std::string&,
                                  common::Ercode, common::Ercode, const std::string&);
    Maker make = nullptr;
    switch (majorOpcode) {
    case 3: make = &ReplyLine<AuthenticateUserLogEvent>; break;
    case 4: make = &ReplyLine<TerminateUserSessionLogEvent>; break;
    case 7: make = &ReplyLine<DeleteDocumentLogEvent>; break;
    case 10: make = &ReplyLine<DeleteFolderLogEvent>; break;
    case 13: make = &ReplyLine<DeleteMessageDocumentLogEvent>; break;
    case 15: make = &ReplyLine<DeleteMessageLogEvent>; break;
    case 16: make = &ReplyLine<DeleteMessageUserLogEvent>; break;
    case 21: make = &ReplyLine<InsertDocumentKeyLogEvent>; break;
    case 22: make = &ReplyLine<InsertDocumentLogEvent>; break;
    case 24: make = &ReplyLine<InsertFolderKeyLogEvent>; break;
    case 25: make = &ReplyLine<InsertFolderLogEvent>; break;
    case 28: make = &ReplyLine<InsertMessageDocumentLogEvent>; break;
    case 30: make = &ReplyLine<InsertMessageLogEvent>; break;
    case 31: make = &ReplyLine<InsertMessageUserLogEvent>; break;
    case 37: make = &ReplyLine<SelectDocumentLogEvent>; break;
    case 40: make = &ReplyLine<SelectFolderLogEvent>; break;
    case 46: make = &ReplyLine<SelectMessageLogEvent>; break;
    case 50: make = &ReplyLine<SelectUserLogEvent>; break;
    case 53: make = &ReplyLine<UpdateDocumentLogEvent>; break;
    case 56: make = &ReplyLine<UpdateFolderLogEvent>; break;
    case 61: make = &ReplyLine<UpdateMessageLogEvent>; break;
    default: return std::string();
    }
    return make(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

std::string MakeRequestLine(common::Opcode majorOpcode, common::Opcode minorOpcode,
                            const std::string& request)
{
    using Maker = std::string (*)(common::Opcode, common::Opcode, const std::string&);
    Maker make = nullptr;
    switch (majorOpcode) {
    case -12: make = &RequestLine<CopyDocumentToClipboardLogEvent>; break;
    case -13: make = &RequestLine<CopyMessageToClipboardLogEvent>; break;
    case -14: make = &RequestLine<ExportDocumentToPdfFileLogEvent>; break;
    case -15: make = &RequestLine<ExportDocumentToTextFileLogEvent>; break;
    case -16: make = &RequestLine<ExportMessageToPdfFileLogEvent>; break;
    case -17: make = &RequestLine<ExportMessageToTextFileLogEvent>; break;
    case -18: make = &RequestLine<PasteDocumentFromClipboardLogEvent>; break;
    case -19: make = &RequestLine<PasteMessageFromClipboardLogEvent>; break;
    case -20: make = &RequestLine<PrintDocumentLogEvent>; break;
    case -21: make = &RequestLine<PrintMessageLogEvent>; break;
    default: return std::string();
    }
    return make(majorOpcode, minorOpcode, request);
}

} // namespace audit
