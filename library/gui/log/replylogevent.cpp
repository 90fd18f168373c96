/*
 * Turns a server reply into one audit line. operator() first asks auditEvent() whether the event
 * is wanted, then lets the subclass's handleEvent add its own pairs. After that it adds the
 * connection pairs and branches on the major error code. Success logs a success outcome. Any other
 * code adds the numeric reason and, when details are on, a translated message looked up in a table
 * of error codes, then logs a failure outcome. Subclasses can replace handleSuccess and
 * handleFailure to change the outcome step.
 */
#include "replylogevent.h"

#include <cstdint>

#include <QCoreApplication>

#include "buscodes.h"

namespace {

// Pairs one major error code with the translation key of its message.
struct ErrorMessageKey
{
    int majorErcode;
    const char* key;
};

// QT_TRANSLATE_NOOP only marks these keys for extraction under the "ReplyLogEvent" context; the
// text is translated later in errorMessage. Each code appears once, so the lookup finds at most
// one match.
constexpr ErrorMessageKey ERROR_MESSAGE_KEYS[] = {
    {4, QT_TRANSLATE_NOOP("ReplyLogEvent", "DatabaseExecuteStatementErMsg")},
    {7, QT_TRANSLATE_NOOP("ReplyLogEvent", "DatabasePrepareStatementErMsg")},
    {8, QT_TRANSLATE_NOOP("ReplyLogEvent", "DatabaseRuntimeErMsg")},
    {9, QT_TRANSLATE_NOOP("ReplyLogEvent", "ProtoParseFromStringErMsg")},
    {10, QT_TRANSLATE_NOOP("ReplyLogEvent", "ProtoSerializeToStringErMsg")},
    {15, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadDocumentIdErMsg")},
    {19, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadDocumentKeyIdErMsg")},
    {22, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadDocumentSysEndErMsg")},
    {26, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadFolderIdErMsg")},
    {30, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadFolderKeyIdErMsg")},
    {35, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadGroupIdErMsg")},
    {39, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadGroupKeyIdErMsg")},
    {44, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadIdErMsg")},
    {46, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageDocumentDocumentIdErMsg")},
    {47, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageDocumentMessageIdErMsg")},
    {50, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageFolderIdErMsg")},
    {51, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageFolderNameErMsg")},
    {52, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageFolderParentIdErMsg")},
    {53, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageFolderUserIdErMsg")},
    {54, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageIdErMsg")},
    {55, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageSubjectErMsg")},
    {56, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageTimeDifferentialErMsg")},
    {58, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageUserIdErMsg")},
    {59, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageUserMessageIdErMsg")},
    {60, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadMessageUserUserIdErMsg")},
    {62, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadNameErMsg")},
    {63, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadPasswordErMsg")},
    {64, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadSequenceValueErMsg")},
    {65, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadServerTimezoneErMsg")},
    {66, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadSessionIdErMsg")},
    {72, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadUserGroupGroupIdErMsg")},
    {73, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadUserGroupIdErMsg")},
    {74, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceBadUserIdErMsg")},
    {79, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceCannotAllocateMessageBlockErMsg")},
    {80, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceDecryptionAuthenticationErMsg")},
    {81, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceEncryptionAuthenticationErMsg")},
    {82, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceInsertSessionRecordErMsg")},
    {84, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceInvalidMajorProtocolErMsg")},
    {85, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceInvalidMinorProtocolErMsg")},
    {88, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceNoDataFoundErMsg")},
    {90, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceNoUserFoundErMsg")},
    {92, QT_TRANSLATE_NOOP("ReplyLogEvent", "ServiceVerifyMessageDatabaseErMsg")},
};

// Used for any code that has no entry in the table.
const char* const UNKNOWN_ERROR_KEY = QT_TRANSLATE_NOOP("ReplyLogEvent", "UnknownErMsg");

} // namespace

ReplyLogEvent::ReplyLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                             int majorErcode, int minorErcode, const std::string& reply,
                             QObject* parent)
    : ClientLogEvent(parent)
    , m_majorOpcode(majorOpcode)
    , m_minorOpcode(minorOpcode)
    , m_request(request)
    , m_majorErcode(majorErcode)
    , m_minorErcode(minorErcode)
    , m_reply(reply)
{
}

ReplyLogEvent::~ReplyLogEvent() = default;

std::string ReplyLogEvent::operator()()
{
    // The short-circuit means handleEvent, with its parsing and warnings, runs only for events the
    // user audits; if either call fails, no line is written.
    if (!auditEvent() || !handleEvent())
        return std::string();
    // Runs after handleEvent, so the subclass's pairs are added before the connection pairs.
    addConnectionPairs();
    // Only this one code counts as success; a success line carries no reason or msg.
    if (m_majorErcode == common::er::SUCCESS)
        return handleSuccess();
    // The raw major code, for example 9 for a failure to parse a proto.
    addKeyValuePair("reason", static_cast<std::int32_t>(m_majorErcode));
    // Without details the failure line keeps only the numeric reason.
    if (addEventDetails())
        addKeyValuePair("msg", errorMessage(m_majorErcode));
    return handleFailure();
}

std::string ReplyLogEvent::handleSuccess()
{
    return logEvent(cef::SuccessOutcome);
}

std::string ReplyLogEvent::handleFailure()
{
    return logEvent(cef::FailureOutcome);
}

// Looks up the code with a linear search and translates the key it finds. For example, 88 yields
// the text for ServiceNoDataFoundErMsg, while 5, which is not in the table, yields UnknownErMsg.
std::string ReplyLogEvent::errorMessage(int majorErcode)
{
    const char* key = UNKNOWN_ERROR_KEY;
    for (const ErrorMessageKey& entry : ERROR_MESSAGE_KEYS) {
        if (entry.majorErcode == majorErcode) {
            key = entry.key;
            break;
        }
    }
    // The context must match the one used in QT_TRANSLATE_NOOP; with no translation loaded, Qt
    // returns the key itself.
    return QCoreApplication::translate("ReplyLogEvent", key).toUtf8().toStdString();
}
