// The seven inserts: new records (id from the reply), links and keys (read
// from the request).
#include <string>
#include <vector>

#include "auditfixture.h"
#include "insertdocumentkeylogevent.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertdocumentlogevent.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "insertfolderkeylogevent.h"
#include "insertfolderkeyrequest3.pb.h"
#include "insertfolderlogevent.h"
#include "insertfolderreply3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "insertmessagedocumentlogevent.h"
#include "insertmessagedocumentrequest3.pb.h"
#include "insertmessagelogevent.h"
#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "insertmessageuserlogevent.h"
#include "insertmessageuserrequest3.pb.h"

namespace {

using audittest::AuditTest;
using audittest::Bytes;
using audittest::Outcome;
using audittest::Record;
using audittest::RunReply;

// Runs each of the seven insert log events through RunReply with a serialized request, error code
// and reply, and checks the single line, the captured records and the warnings against case
// tables. This mirrors the delete tests, but under audit bit 4 and at info level. For new
// documents, folders and messages, cn1 comes from the reply, built here with NewId, and the name
// or subject comes from the request. Links and keys read every value from the request and get an
// empty reply. The builders return bytes rather than messages, so a case can put unparsable input
// in the same slot.
constexpr int NULL_ID = -2147483647 - 1;
// INT_MIN is spelled as -2147483647 - 1 because 2147483648 alone does not fit in an int. ABSENT
// sits just above it so a builder can tell "omit" from the null id.
constexpr int ABSENT = NULL_ID + 1;  // leave the field out

const std::string HEAD = "CEF:0|Orrelby Inc|QuillonClient|1.0.0|";
const std::string CONNECTION = " dpt=7000 dst=192.0.2.10 externalId=77 ";
const std::string TAIL = " shost=workstation spid={spid} suser=operator1";

// Like the delete table plus the reply bytes. An empty reply string parses as a reply with no id
// set, which is how the "rejected" cases reach "Bad ... id!".
struct Case
{
    const char* what;
    Outcome (*run)(const std::string& request, int ercode, const std::string& reply);
    std::string request;
    std::string reply;
    int ercode;
    bool details;
    std::string line;  // empty: no line
    QStringList warnings;
};

template <class Event, int MAJOR>
Outcome Audit(const std::string& request, int ercode, const std::string& reply)
{
    return RunReply<Event>(MAJOR, request, ercode, reply);
}

// Always creates the nested document, so only the name can be missing, and the folder id set here
// never shows in any expected line. The "no document" case sends an empty request to reach "Bad
// document!" instead.
std::string NewDocument(const char* name)
{
    kvis::data::InsertDocumentRequest request;
    request.mutable_document()->set_document_folder_id(5);
    if (name)
        request.mutable_document()->set_document_name(name);
    return Bytes(request);
}

// As with NewDocument, the nested folder (and in NewMessage the message) is always present, so
// only the name or subject is optional.
std::string NewFolder(const char* name)
{
    kvis::data::InsertFolderRequest request;
    request.mutable_folder()->set_folder_description("kept apart");
    if (name)
        request.mutable_folder()->set_folder_name(name);
    return Bytes(request);
}

std::string NewMessage(const char* subject)
{
    kvis::data::InsertMessageRequest request;
    request.mutable_message()->set_message_user_id(5);
    if (subject)
        request.mutable_message()->set_message_subject(subject);
    return Bytes(request);
}

// Takes the reply's setter as a member pointer so one body serves all three reply types. ABSENT
// leaves the id unset.
template <class Reply>
std::string NewId(int id, void (Reply::*set)(int32_t))
{
    Reply reply;
    if (id != ABSENT)
        (reply.*set)(id);
    return Bytes(reply);
}

std::string DocumentId(int id)
{
    using Reply = kvis::data::InsertDocumentReply;
    return NewId<Reply>(id, &Reply::set_document_id);
}
std::string FolderId(int id)
{
    return NewId<kvis::data::InsertFolderReply>(id, &kvis::data::InsertFolderReply::set_folder_id);
}
std::string MessageId(int id)
{
    using Reply = kvis::data::InsertMessageReply;
    return NewId<Reply>(id, &Reply::set_message_id);
}

// The defaults are the usual grantee: id 17, last and first names, no middle name. Tests copy it
// and change one field, and Fill skips whatever is null or ABSENT.
struct Grantee
{
    int id = 17;
    const char* last = "Lastname";
    const char* first = "Firstname";
    const char* middle = nullptr;
};

void Fill(kvis::data::User* user, const Grantee& grantee)
{
    if (grantee.id != ABSENT)
        user->set_user_id(grantee.id);
    if (grantee.last)
        user->set_user_last_name(grantee.last);
    if (grantee.first)
        user->set_user_first_name(grantee.first);
    if (grantee.middle)
        user->set_user_middle_name(grantee.middle);
}

// withDocument and withUser decide whether the nested records exist at all, giving "Bad document
// key document!" or "Bad document key user!". The id and name only control fields inside those
// records. The key itself is always created, so "Bad document key!" needs an empty request.
std::string DocumentKey(int documentId, const char* name, const Grantee& grantee,
                        bool withDocument = true, bool withUser = true)
{
    kvis::data::InsertDocumentKeyRequest request;
    kvis::data::DocumentKey* key = request.mutable_document_key();
    if (withDocument) {
        kvis::data::Document* document = key->mutable_document_key_document();
        if (documentId != ABSENT)
            document->set_document_id(documentId);
        if (name)
            document->set_document_name(name);
    }
    if (withUser)
        Fill(key->mutable_document_key_user(), grantee);
    return Bytes(request);
}

// Same shape as DocumentKey, producing the folder-key warnings.
std::string FolderKey(int folderId, const char* name, const Grantee& grantee,
                      bool withFolder = true, bool withUser = true)
{
    kvis::data::InsertFolderKeyRequest request;
    kvis::data::FolderKey* key = request.mutable_folder_key();
    if (withFolder) {
        kvis::data::Folder* folder = key->mutable_folder_key_folder();
        if (folderId != ABSENT)
            folder->set_folder_id(folderId);
        if (name)
            folder->set_folder_name(name);
    }
    if (withUser)
        Fill(key->mutable_folder_key_user(), grantee);
    return Bytes(request);
}

// The link record is created only when an id is set, so the "no link" case uses an empty request
// instead.
std::string Attachment(int messageId, int documentId)
{
    kvis::data::InsertMessageDocumentRequest request;
    if (messageId != ABSENT)
        request.mutable_message_document()->set_message_document_message_id(messageId);
    if (documentId != ABSENT)
        request.mutable_message_document()->set_message_document_document_id(documentId);
    return Bytes(request);
}

std::string Recipient(int messageId, int userId)
{
    kvis::data::InsertMessageUserRequest request;
    // Only the recipient's copy; the message's own ids are not needed.
    if (messageId != ABSENT)
        request.mutable_message()->set_message_user_message_id(messageId);
    if (userId != ABSENT)
        request.mutable_message()->set_message_user_user_id(userId);
    return Bytes(request);
}

class InsertEventsTest : public AuditTest
{
protected:
    // Same loop as the delete tests, but the mask comes from bits(4, ...) and the single record is
    // expected at LM_INFO.
    void check(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            setAudits(bits(4, c.details));
            clearCaptures();
            const Outcome outcome = c.run(c.request, c.ercode, c.reply);
            if (c.line.empty()) {
                EXPECT_EQ("", outcome.line);
                EXPECT_TRUE(records().empty());
            } else {
                EXPECT_EQ(expected(c.line, outcome.cnt), outcome.line);
                EXPECT_EQ(std::vector<Record>({{LM_INFO, outcome.line}}), records());
            }
            EXPECT_EQ(c.warnings, warnings());
        }
    }
};

TEST_F(InsertEventsTest, NewDocuments)
{
    const auto run = &Audit<InsertDocumentLogEvent, 22>;
    const std::string d = HEAD + "24|insert document|4|cn1=43 cn1Label=documentId cnt={cnt}";
    // A document insert parses the request even with details off: an unparsable request or one
    // with no document gives no line. Only the name warning depends on details. A failure code
    // with an empty reply logs nothing because the id is missing. With an id in the reply the
    // refusal is logged with msg. On -1 the line loses cn1 but keeps the name.
    check({
        {"stored, no details", run, NewDocument("Plan A"), DocumentId(43), 0, false,
         d + CONNECTION + "outcome=success" + TAIL, {}},
        {"stored, details", run, NewDocument("Plan A"), DocumentId(43), 0, true,
         d + " cs1=Plan A cs1Label=documentName" + CONNECTION + "outcome=success" + TAIL, {}},
        {"no name, no details", run, NewDocument(nullptr), DocumentId(43), 0, false,
         d + CONNECTION + "outcome=success" + TAIL, {}},
        {"no name, details", run, NewDocument(nullptr), DocumentId(43), 0, true,
         d + CONNECTION + "outcome=success" + TAIL, {"Bad document name!"}},
        {"empty name", run, NewDocument(""), DocumentId(43), 0, true,
         d + CONNECTION + "outcome=success" + TAIL, {}},
        {"rejected", run, NewDocument("Plan A"), "", 15, true, "", {"Bad document id!"}},
        {"rejected with an id", run, NewDocument("Plan A"), DocumentId(43), 15, true,
         d + " cs1=Plan A cs1Label=documentName" + CONNECTION
             + "msg=service bad document id error outcome=failure reason=15" + TAIL,
         {}},
        {"null id", run, NewDocument("Plan A"), DocumentId(NULL_ID), 0, true, "",
         {"Invalid document id!"}},
        {"no document", run, Bytes(kvis::data::InsertDocumentRequest()), DocumentId(43), 0, false,
         "", {"Bad document!"}},
        {"unparsable request", run, "\xff\xff", DocumentId(43), 0, false, "",
         {"ParseFromString failed!"}},
        {"unparsable reply", run, NewDocument("Plan A"), "\xff\xff", 0, false, "",
         {"ParseFromString failed!"}},
        // An answer that was lost: the document may have been made, so the
        // attempt is logged from the request.
        {"no reply frame", run, NewDocument("Plan A"), "", -1, true,
         HEAD + "24|insert document|4|cnt={cnt} cs1=Plan A cs1Label=documentName" + CONNECTION
             + "msg=unknown error outcome=failure reason=-1" + TAIL,
         {}},
    });
}

TEST_F(InsertEventsTest, NewFoldersAndMessages)
{
    const auto folder = &Audit<InsertFolderLogEvent, 25>;
    const auto message = &Audit<InsertMessageLogEvent, 30>;
    const std::string f = HEAD + "26|insert folder|4|cn1=6 cn1Label=folderId cnt={cnt}";
    const std::string m = HEAD + "30|insert message|4|cn1=9 cn1Label=messageId cnt={cnt}";
    // Folders and messages read the request only for details. With details off, a folder logs from
    // the reply alone even when the request cannot be parsed. With details on, a bad request only
    // costs the name pair and adds a warning. Without a reply frame the request is the only
    // source, so an unparsable one logs nothing. An unparsable reply ends the folder event.
    check({
        {"folder, details", folder, NewFolder("Reports"), FolderId(6), 0, true,
         f + " cs1=Reports cs1Label=folderName" + CONNECTION + "outcome=success" + TAIL, {}},
        {"folder, no details, request unread", folder, "\xff\xff", FolderId(6), 0, false,
         f + CONNECTION + "outcome=success" + TAIL, {}},
        // With details the request is read for the name alone: the folder
        // is still logged.
        {"folder, details, unparsable request", folder, "\xff\xff", FolderId(6), 0, true,
         f + CONNECTION + "outcome=success" + TAIL, {"ParseFromString failed!"}},
        {"folder, details, no folder", folder, Bytes(kvis::data::InsertFolderRequest()),
         FolderId(6), 0, true, f + CONNECTION + "outcome=success" + TAIL, {"Bad folder!"}},
        {"folder, details, no name", folder, NewFolder(nullptr), FolderId(6), 0, true,
         f + CONNECTION + "outcome=success" + TAIL, {"Bad folder name!"}},
        {"folder, empty name", folder, NewFolder(""), FolderId(6), 0, true,
         f + CONNECTION + "outcome=success" + TAIL, {}},
        {"folder rejected", folder, NewFolder("Reports"), "", 26, true, "", {"Bad folder id!"}},
        {"folder null id", folder, NewFolder("Reports"), FolderId(NULL_ID), 0, true, "",
         {"Invalid folder id!"}},
        {"folder unparsable reply", folder, NewFolder("Reports"), "\xff", 0, true, "",
         {"ParseFromString failed!"}},
        {"message, details", message, NewMessage("Minutes"), MessageId(9), 0, true,
         m + " cs1=Minutes cs1Label=messageSubject" + CONNECTION + "outcome=success" + TAIL, {}},
        {"message, no subject", message, NewMessage(nullptr), MessageId(9), 0, true,
         m + CONNECTION + "outcome=success" + TAIL, {"Bad message subject!"}},
        {"message, no message", message, Bytes(kvis::data::InsertMessageRequest()), MessageId(9),
         0, true, m + CONNECTION + "outcome=success" + TAIL, {"Bad message!"}},
        // An answer that was lost: the message may have been made, so the
        // attempt is logged from the request.
        {"message without reply frame", message, NewMessage("Minutes"), "", -1, true,
         HEAD + "30|insert message|4|cnt={cnt} cs1=Minutes cs1Label=messageSubject" + CONNECTION
             + "msg=unknown error outcome=failure reason=-1" + TAIL,
         {}},
        {"message without reply frame, no details", message, NewMessage("Minutes"), "", -1, false,
         HEAD + "30|insert message|4|cnt={cnt}" + CONNECTION + "outcome=failure reason=-1" + TAIL, {}},
        {"folder without reply frame", folder, NewFolder("Reports"), "", -1, true,
         HEAD + "26|insert folder|4|cnt={cnt} cs1=Reports cs1Label=folderName" + CONNECTION
             + "msg=unknown error outcome=failure reason=-1" + TAIL,
         {}},
        {"folder without reply frame, unparsable request", folder, "\xff\xff", "", -1, true, "",
         {"ParseFromString failed!"}},
        {"message null id", message, NewMessage("Minutes"), MessageId(NULL_ID), 0, false, "",
         {"Invalid message id!"}},
    });
}

TEST_F(InsertEventsTest, AttachmentsAndRecipients)
{
    const auto attachment = &Audit<InsertMessageDocumentLogEvent, 28>;
    const auto recipient = &Audit<InsertMessageUserLogEvent, 31>;
    const std::string a =
        HEAD
        + "31|insert message document|4|cn1=9 cn1Label=messageId cn2=42 cn2Label=documentId "
          "cnt={cnt}";
    const std::string r =
        HEAD
        + "33|insert message user|4|cn1=9 cn1Label=messageId cn2=17 cn2Label=userId cnt={cnt}";
    // Links take both ids from the request, and either missing gives a field-specific warning with
    // no line. With both ids null only the message id is reported.
    check({
        {"attached", attachment, Attachment(9, 42), "", 0, true,
         a + CONNECTION + "outcome=success" + TAIL, {}},
        {"attachment refused", attachment, Attachment(9, 42), "", 46, false,
         a + CONNECTION + "outcome=failure reason=46" + TAIL, {}},
        {"no link", attachment, Bytes(kvis::data::InsertMessageDocumentRequest()), "", 0, true, "",
         {"Bad message document!"}},
        {"no message id", attachment, Attachment(ABSENT, 42), "", 0, true, "",
         {"Bad message document message id!"}},
        {"no document id", attachment, Attachment(9, ABSENT), "", 0, true, "",
         {"Bad message document document id!"}},
        {"null document id", attachment, Attachment(9, NULL_ID), "", 0, true, "",
         {"Invalid document id!"}},
        {"recipient", recipient, Recipient(9, 17), "", 0, true,
         r + CONNECTION + "outcome=success" + TAIL, {}},
        {"recipient refused", recipient, Recipient(9, 17), "", 58, true,
         r + CONNECTION + "msg=service bad message user id error outcome=failure reason=58" + TAIL,
         {}},
        {"no message", recipient, Bytes(kvis::data::InsertMessageUserRequest()), "", 0, true, "",
         {"Bad message user!"}},
        {"no message id", recipient, Recipient(ABSENT, 17), "", 0, true, "",
         {"Bad message user message id!"}},
        {"no user id", recipient, Recipient(9, ABSENT), "", 0, true, "",
         {"Bad message user user id!"}},
        {"both null", recipient, Recipient(NULL_ID, NULL_ID), "", 0, true, "",
         {"Invalid message id!"}},
        {"null user", recipient, Recipient(9, NULL_ID), "", 0, true, "", {"Invalid user id!"}},
    });
}

TEST_F(InsertEventsTest, Keys)
{
    // Keys are audited with an empty reply in every case.
    const auto documentKey = &Audit<InsertDocumentKeyLogEvent, 21>;
    const auto folderKey = &Audit<InsertFolderKeyLogEvent, 24>;
    const std::string dk =
        HEAD
        + "25|insert document key|4|cn1=42 cn1Label=documentId cn2=17 cn2Label=userId cnt={cnt}";
    const std::string fk =
        HEAD
        + "27|insert folder key|4|cn1=5 cn1Label=folderId cn2=17 cn2Label=userId cnt={cnt}";
    // The default grantee's name pairs, in emitted order: cs2 last name, then cs3 first name. cs4
    // is added only when a middle name is set.
    const std::string names =
        " cs2=Lastname cs2Label=userLastName cs3=Firstname cs3Label=userFirstName";
    // Each variant changes one field of the default grantee. noNames clears both names so that
    // every missing name warns in turn.
    Grantee middle;
    middle.middle = "Middle";
    Grantee emptyLast;
    emptyLast.last = "";
    Grantee noLast;
    noLast.last = nullptr;
    Grantee noNames;
    noNames.last = nullptr;
    noNames.first = nullptr;
    Grantee noId;
    noId.id = ABSENT;
    Grantee nullUser;
    nullUser.id = NULL_ID;
    // Names are details: with details off none appear and none warn. With details on, an empty
    // name is dropped quietly and a missing one is dropped with a warning, in the order item name,
    // last, first. A missing middle name gives no warning. A missing key, record or id gives no
    // line, and with both ids null only the document's is reported.
    check({
        {"granted, details", documentKey, DocumentKey(42, "Plan A", Grantee()), "", 0, true,
         dk + " cs1=Plan A cs1Label=documentName" + names + CONNECTION + "outcome=success" + TAIL,
         {}},
        {"granted, no details", documentKey, DocumentKey(42, "Plan A", Grantee()), "", 0, false,
         dk + CONNECTION + "outcome=success" + TAIL, {}},
        {"middle name", documentKey, DocumentKey(42, "Plan A", middle), "", 0, true,
         dk + " cs1=Plan A cs1Label=documentName" + names
             + " cs4=Middle cs4Label=userMiddleName" + CONNECTION + "outcome=success" + TAIL,
         {}},
        {"empty last name", documentKey, DocumentKey(42, "Plan A", emptyLast), "", 0, true,
         dk + " cs1=Plan A cs1Label=documentName cs3=Firstname cs3Label=userFirstName"
             + CONNECTION + "outcome=success" + TAIL,
         {}},
        {"no last name, details", documentKey, DocumentKey(42, "Plan A", noLast), "", 0, true,
         dk + " cs1=Plan A cs1Label=documentName cs3=Firstname cs3Label=userFirstName"
             + CONNECTION + "outcome=success" + TAIL,
         {"Bad user last name!"}},
        {"no last name, no details", documentKey, DocumentKey(42, "Plan A", noLast), "", 0, false,
         dk + CONNECTION + "outcome=success" + TAIL, {}},
        {"no names at all, details", documentKey, DocumentKey(42, nullptr, noNames), "", 0, true,
         dk + CONNECTION + "outcome=success" + TAIL,
         {"Bad document name!", "Bad user last name!", "Bad user first name!"}},
        {"refused", documentKey, DocumentKey(42, "Plan A", Grantee()), "", 19, false,
         dk + CONNECTION + "outcome=failure reason=19" + TAIL, {}},
        {"no key", documentKey, Bytes(kvis::data::InsertDocumentKeyRequest()), "", 0, true, "",
         {"Bad document key!"}},
        {"no document", documentKey, DocumentKey(42, "Plan A", Grantee(), false), "", 0, true, "",
         {"Bad document key document!"}},
        {"no user", documentKey, DocumentKey(42, "Plan A", Grantee(), true, false), "", 0, true,
         "", {"Bad document key user!"}},
        {"no document id", documentKey, DocumentKey(ABSENT, "Plan A", Grantee()), "", 0, true, "",
         {"Bad document id!"}},
        {"no user id", documentKey, DocumentKey(42, "Plan A", noId), "", 0, true, "",
         {"Bad user id!"}},
        {"both ids null", documentKey, DocumentKey(NULL_ID, "Plan A", nullUser), "", 0, true, "",
         {"Invalid document id!"}},
        {"null user id", documentKey, DocumentKey(42, "Plan A", nullUser), "", 0, true, "",
         {"Invalid user id!"}},
        {"unparsable", documentKey, "\xff", "", 0, true, "", {"ParseFromString failed!"}},
        {"folder key, details", folderKey, FolderKey(5, "Reports", middle), "", 0, true,
         fk + " cs1=Reports cs1Label=folderName" + names + " cs4=Middle cs4Label=userMiddleName"
             + CONNECTION + "outcome=success" + TAIL,
         {}},
        {"folder key without folder name", folderKey, FolderKey(5, nullptr, Grantee()), "", 0,
         true, fk + names + CONNECTION + "outcome=success" + TAIL, {"Bad folder name!"}},
        {"no folder key", folderKey, Bytes(kvis::data::InsertFolderKeyRequest()), "", 0, true, "",
         {"Bad folder key!"}},
        {"no folder", folderKey, FolderKey(5, "Reports", Grantee(), false), "", 0, true, "",
         {"Bad folder key folder!"}},
        {"no folder user", folderKey, FolderKey(5, "Reports", Grantee(), true, false), "", 0,
         true, "", {"Bad folder key user!"}},
        {"no folder id", folderKey, FolderKey(ABSENT, "Reports", Grantee()), "", 0, true, "",
         {"Bad folder id!"}},
        {"null folder id", folderKey, FolderKey(NULL_ID, "Reports", Grantee()), "", 0, true, "",
         {"Invalid folder id!"}},
    });
}

TEST_F(InsertEventsTest, TheExamplesReadExactly)
{
    // Writes out whole lines without HEAD, CONNECTION or TAIL, so a mistake shared by those pieces
    // and the tables above still shows here.
    setAudits(bits(4, true));
    Outcome outcome =
        RunReply<InsertDocumentKeyLogEvent>(21, DocumentKey(42, "Plan A", Grantee()), 0, "");
    EXPECT_EQ(expected("CEF:0|Orrelby Inc|QuillonClient|1.0.0|25|insert document key|4|cn1=42 "
                       "cn1Label=documentId cn2=17 cn2Label=userId cnt={cnt} cs1=Plan A "
                       "cs1Label=documentName cs2=Lastname cs2Label=userLastName cs3=Firstname "
                       "cs3Label=userFirstName dpt=7000 dst=192.0.2.10 externalId=77 "
                       "outcome=success shost=workstation spid={spid} suser=operator1",
                       outcome.cnt),
              outcome.line);
    // With details off the document name is dropped, leaving cn1 from the reply as the event's
    // only own pair.
    setAudits(bits(4, false));
    outcome = RunReply<InsertDocumentLogEvent>(22, NewDocument("Plan A"), 0, DocumentId(43));
    EXPECT_EQ(expected("CEF:0|Orrelby Inc|QuillonClient|1.0.0|24|insert document|4|cn1=43 "
                       "cn1Label=documentId cnt={cnt} dpt=7000 dst=192.0.2.10 externalId=77 "
                       "outcome=success shost=workstation spid={spid} suser=operator1",
                       outcome.cnt),
              outcome.line);
}

} // namespace
