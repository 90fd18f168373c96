#include "auditevents.h"

#include <iterator>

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

std::string MakeReplyLine(common::Opcode, common::Opcode, const std::string&, common::Ercode,
                          common::Ercode, const std::string&)
{
    return std::string();
}

std::string MakeRequestLine(common::Opcode, common::Opcode, const std::string&)
{
    return std::string();
}

} // namespace audit
