// The five deletions: audited from the request, so that a refused deletion
// is logged with the same pairs as one that went through.
#include <string>
#include <vector>

#include "auditfixture.h"
#include "deletedocumentlogevent.h"
#include "deletedocumentrequest3.pb.h"
#include "deletefolderlogevent.h"
#include "deletefolderrequest3.pb.h"
#include "deletemessagedocumentlogevent.h"
#include "deletemessagedocumentrequest3.pb.h"
#include "deletemessagelogevent.h"
#include "deletemessagerequest3.pb.h"
#include "deletemessageuserlogevent.h"
#include "deletemessageuserrequest3.pb.h"

namespace {

using audittest::AuditTest;
using audittest::Bytes;
using audittest::Outcome;
using audittest::Record;
using audittest::RunReply;

// Runs each of the five delete log events through RunReply with a serialized request, an error
// code and a fixed reply. It then checks the one line emitted, the records captured and the
// warnings raised against a table of cases. The request builders leave a field unset for ABSENT or
// a null string, and send NULL_ID to reach the invalid-id path, so missing and null stay distinct.
// check resets the audit mask and captures before each case, so the cases do not depend on their
// order.
constexpr int NULL_ID = -2147483647 - 1;
// NULL_ID is the smallest int, written as -2147483647 - 1 because the literal 2147483648 does not
// fit in an int. ABSENT sits one above it as a sentinel the builders test for, so that value is
// never sent.
constexpr int ABSENT = NULL_ID + 1;  // leave the field out

// An empty string is still set, which lets the "empty name" case show that an empty name is
// dropped from the line without a warning, unlike a null one.
kvis::data::DeleteDocumentRequest Document(int id, const char* name)
{
    kvis::data::DeleteDocumentRequest request;
    if (id != ABSENT)
        request.set_document_id(id);
    if (name)
        request.set_document_name(name);
    return request;
}

kvis::data::DeleteFolderRequest Folder(int id, const char* name)
{
    kvis::data::DeleteFolderRequest request;
    if (id != ABSENT)
        request.set_folder_id(id);
    if (name)
        request.set_folder_name(name);
    return request;
}

// The expected lines never carry the user id; leaving it out only adds a warning. That is why this
// builder lets the id, user id and subject be dropped one at a time.
kvis::data::DeleteMessageRequest Message(int id, int userId, const char* subject)
{
    kvis::data::DeleteMessageRequest request;
    if (id != ABSENT)
        request.set_message_id(id);
    if (userId != ABSENT)
        request.set_message_user_id(userId);
    if (subject)
        request.set_message_subject(subject);
    return request;
}

kvis::data::DeleteMessageDocumentRequest Attachment(int messageId, int documentId)
{
    kvis::data::DeleteMessageDocumentRequest request;
    if (messageId != ABSENT)
        request.set_message_document_message_id(messageId);
    if (documentId != ABSENT)
        request.set_message_document_document_id(documentId);
    return request;
}

kvis::data::DeleteMessageUserRequest Recipient(int messageId, int userId)
{
    kvis::data::DeleteMessageUserRequest request;
    if (messageId != ABSENT)
        request.set_message_user_message_id(messageId);
    if (userId != ABSENT)
        request.set_message_user_user_id(userId);
    return request;
}

// Each expected line is built as HEAD, then the CEF signature id, name and severity, then the
// pairs, CONNECTION, the outcome pairs and TAIL. The {cnt} and {spid} placeholders stay in the
// template, and expected() receives them along with the run's counter.
const std::string HEAD = "CEF:0|Orrelby Inc|QuillonClient|1.0.0|";
const std::string CONNECTION = " dpt=7000 dst=192.0.2.10 externalId=77 ";
const std::string TAIL = " shost=workstation spid={spid} suser=operator1";

// what labels the case in the failure trace. request is raw bytes, so a case can pass input that
// does not parse.
struct Case
{
    const char* what;
    Outcome (*run)(const std::string& request, int ercode);
    std::string request;
    int ercode;
    bool details;
    // Empty: no line.
    std::string line;
    QStringList warnings;
};

// Adapts RunReply to the Case::run signature by fixing the event class and major number as
// template arguments, so one table can mix event types. The reply is always the literal "reply",
// since these events take their pairs from the request.
template <class Event, int MAJOR>
Outcome Audit(const std::string& request, int ercode)
{
    return RunReply<Event>(MAJOR, request, ercode, "reply");
}

class DeleteEventsTest : public AuditTest
{
protected:
    // A non-empty line must equal the expanded template and be the only captured record, at
    // warning level. An empty one means no line and no record. Warnings are compared as a whole
    // list, so a missing, extra or reordered message fails the case.
    void check(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            setAudits(bits(5, c.details));
            clearCaptures();
            const Outcome outcome = c.run(c.request, c.ercode);
            if (c.line.empty()) {
                EXPECT_EQ("", outcome.line);
                EXPECT_TRUE(records().empty());
            } else {
                EXPECT_EQ(expected(c.line, outcome.cnt), outcome.line);
                EXPECT_EQ(std::vector<Record>({{LM_WARNING, outcome.line}}), records());
            }
            EXPECT_EQ(c.warnings, warnings());
        }
    }
};

TEST_F(DeleteEventsTest, DocumentsAndFolders)
{
    const auto document = &Audit<DeleteDocumentLogEvent, 7>;
    const auto folder = &Audit<DeleteFolderLogEvent, 10>;
    const std::string d = HEAD + "7|delete document|5|";
    const std::string f = HEAD + "9|delete folder|5|";
    // An absent id gives "Bad ... id!" and INT_MIN gives "Invalid ... id!", both with no line.
    // With a null id a missing name is not reported, so the id check comes first. A missing name
    // still logs the deletion and warns even with details off. Details add the name pair, and for
    // the refused case a msg pair; reason carries the raw code, -1 included.
    check({
        {"deleted document, details", document, Bytes(Document(42, "Plan A")), 0, true,
         d + "cn1=42 cn1Label=documentId cnt={cnt} cs1=Plan A cs1Label=documentName" + CONNECTION
             + "outcome=success" + TAIL,
         {}},
        {"deleted document, no details", document, Bytes(Document(42, "Plan A")), 0, false,
         d + "cn1=42 cn1Label=documentId cnt={cnt}" + CONNECTION + "outcome=success" + TAIL, {}},
        {"refused deletion", document, Bytes(Document(42, "Plan A")), 15, true,
         d + "cn1=42 cn1Label=documentId cnt={cnt} cs1=Plan A cs1Label=documentName" + CONNECTION
             + "msg=service bad document id error outcome=failure reason=15" + TAIL,
         {}},
        {"no reply frame", document, Bytes(Document(42, "Plan A")), -1, false,
         d + "cn1=42 cn1Label=documentId cnt={cnt}" + CONNECTION + "outcome=failure reason=-1"
             + TAIL,
         {}},
        {"empty name", document, Bytes(Document(42, "")), 0, true,
         d + "cn1=42 cn1Label=documentId cnt={cnt}" + CONNECTION + "outcome=success" + TAIL, {}},
        {"no name, details", document, Bytes(Document(42, nullptr)), 0, true,
         d + "cn1=42 cn1Label=documentId cnt={cnt}" + CONNECTION + "outcome=success" + TAIL,
         {"Bad document name!"}},
        {"no name, no details", document, Bytes(Document(42, nullptr)), 0, false,
         d + "cn1=42 cn1Label=documentId cnt={cnt}" + CONNECTION + "outcome=success" + TAIL,
         {"Bad document name!"}},
        {"no id", document, Bytes(Document(ABSENT, "Plan A")), 0, true, "", {"Bad document id!"}},
        {"null id", document, Bytes(Document(NULL_ID, "Plan A")), 0, true, "",
         {"Invalid document id!"}},
        {"null id, no name", document, Bytes(Document(NULL_ID, nullptr)), 0, true, "",
         {"Invalid document id!"}},
        {"garbage", document, "\xff\xff", 0, true, "", {"ParseFromString failed!"}},
        {"deleted folder", folder, Bytes(Folder(5, "Reports")), 0, true,
         f + "cn1=5 cn1Label=folderId cnt={cnt} cs1=Reports cs1Label=folderName" + CONNECTION
             + "outcome=success" + TAIL,
         {}},
        {"folder without name", folder, Bytes(Folder(5, nullptr)), 0, false,
         f + "cn1=5 cn1Label=folderId cnt={cnt}" + CONNECTION + "outcome=success" + TAIL,
         {"Bad folder name!"}},
        {"folder without id", folder, Bytes(Folder(ABSENT, nullptr)), 0, true, "",
         {"Bad folder id!"}},
        {"folder with null id", folder, Bytes(Folder(NULL_ID, "Reports")), 0, true, "",
         {"Invalid folder id!"}},
    });
}

TEST_F(DeleteEventsTest, Messages)
{
    const auto message = &Audit<DeleteMessageLogEvent, 15>;
    const std::string m = HEAD + "13|delete message|5|";
    // Warnings follow field order, user id before subject, as the "neither" case shows.
    check({
        {"deleted message", message, Bytes(Message(9, 5, "Minutes")), 0, true,
         m + "cn1=9 cn1Label=messageId cnt={cnt} cs1=Minutes cs1Label=messageSubject" + CONNECTION
             + "outcome=success" + TAIL,
         {}},
        // Still audited with what it has: the id and the subject.
        {"no user id", message, Bytes(Message(9, ABSENT, "Minutes")), 0, true,
         m + "cn1=9 cn1Label=messageId cnt={cnt} cs1=Minutes cs1Label=messageSubject" + CONNECTION
             + "outcome=success" + TAIL,
         {"Bad message user id!"}},
        {"no subject", message, Bytes(Message(9, 5, nullptr)), 54, true,
         m + "cn1=9 cn1Label=messageId cnt={cnt}" + CONNECTION
             + "msg=service bad message id error outcome=failure reason=54" + TAIL,
         {"Bad message subject!"}},
        {"neither", message, Bytes(Message(9, ABSENT, nullptr)), 0, false,
         m + "cn1=9 cn1Label=messageId cnt={cnt}" + CONNECTION + "outcome=success" + TAIL,
         {"Bad message user id!", "Bad message subject!"}},
        {"no id", message, Bytes(Message(ABSENT, 5, "Minutes")), 0, true, "", {"Bad message id!"}},
        {"null id", message, Bytes(Message(NULL_ID, 5, "Minutes")), 0, true, "",
         {"Invalid message id!"}},
    });
}

TEST_F(DeleteEventsTest, AttachmentsAndRecipients)
{
    const auto attachment = &Audit<DeleteMessageDocumentLogEvent, 13>;
    const auto recipient = &Audit<DeleteMessageUserLogEvent, 16>;
    const std::string a = HEAD + "14|delete message document|5|";
    const std::string r = HEAD + "16|delete message user|5|";
    // Both link ids are required. Dropping either gives a field-specific "Bad ..." warning and no
    // line. With both ids INT_MIN only the message id is reported, while a null second id is named
    // by its entity, as in "Invalid document id!".
    check({
        {"detached, refused", attachment, Bytes(Attachment(9, 42)), 47, true,
         a + "cn1=9 cn1Label=messageId cn2=42 cn2Label=documentId cnt={cnt}" + CONNECTION
             + "msg=service bad message document message id error outcome=failure reason=47"
             + TAIL,
         {}},
        // The detail bit changes only a failure's message.
        {"detached, no details", attachment, Bytes(Attachment(9, 42)), 0, false,
         a + "cn1=9 cn1Label=messageId cn2=42 cn2Label=documentId cnt={cnt}" + CONNECTION
             + "outcome=success" + TAIL,
         {}},
        {"no message id", attachment, Bytes(Attachment(ABSENT, 42)), 0, true, "",
         {"Bad message document message id!"}},
        {"no document id", attachment, Bytes(Attachment(9, ABSENT)), 0, true, "",
         {"Bad message document document id!"}},
        {"null message id", attachment, Bytes(Attachment(NULL_ID, NULL_ID)), 0, true, "",
         {"Invalid message id!"}},
        {"null document id", attachment, Bytes(Attachment(9, NULL_ID)), 0, true, "",
         {"Invalid document id!"}},
        {"recipient removed", recipient, Bytes(Recipient(9, 17)), 0, true,
         r + "cn1=9 cn1Label=messageId cn2=17 cn2Label=userId cnt={cnt}" + CONNECTION
             + "outcome=success" + TAIL,
         {}},
        {"no message id", recipient, Bytes(Recipient(ABSENT, 17)), 0, true, "",
         {"Bad message user message id!"}},
        {"no user id", recipient, Bytes(Recipient(9, ABSENT)), 0, true, "",
         {"Bad message user user id!"}},
        {"both ids null", recipient, Bytes(Recipient(NULL_ID, NULL_ID)), 0, true, "",
         {"Invalid message id!"}},
        {"null user id", recipient, Bytes(Recipient(9, NULL_ID)), 0, true, "",
         {"Invalid user id!"}},
    });
}

TEST_F(DeleteEventsTest, WithoutBitFiveNothingIsRead)
{
    // Every audit bit except bit 5 is set.
    setAudits(~(1 << 5));
    // Each event gets bytes the parser rejects. Since no line, warning or record appears, none of
    // them read the request.
    for (auto run : {&Audit<DeleteDocumentLogEvent, 7>, &Audit<DeleteFolderLogEvent, 10>,
                     &Audit<DeleteMessageDocumentLogEvent, 13>, &Audit<DeleteMessageLogEvent, 15>,
                     &Audit<DeleteMessageUserLogEvent, 16>})
        EXPECT_EQ("", run("\xff\xff", 0).line);
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_TRUE(records().empty());
}

} // namespace
