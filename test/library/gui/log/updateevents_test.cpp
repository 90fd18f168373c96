// The three updates: audited from the changed record in the request.
#include <string>
#include <vector>

#include "auditfixture.h"
#include "updatedocumentlogevent.h"
#include "updatedocumentrequest3.pb.h"
#include "updatefolderlogevent.h"
#include "updatefolderrequest3.pb.h"
#include "updatemessagelogevent.h"
#include "updatemessagerequest3.pb.h"

namespace {

using audittest::AuditTest;
using audittest::Bytes;
using audittest::Outcome;
using audittest::Record;
using audittest::RunReply;

// The int minimum, spelled as an expression so no literal overflows int.
constexpr int NULL_ID = -2147483647 - 1;
// The builders below skip setting the id when given this value, so the record goes out without
// one.
constexpr int ABSENT = NULL_ID + 1;  // leave the field out

// A null name or description leaves that field unset, while "" sets it empty. record=false leaves
// out the whole document.
std::string Document(int id, const char* name, const char* description, bool record = true)
{
    kvis::data::UpdateDocumentRequest request;
    if (record) {
        kvis::data::Document* document = request.mutable_document();
        if (id != ABSENT)
            document->set_document_id(id);
        if (name)
            document->set_document_name(name);
        if (description)
            document->set_document_description(description);
    }
    return Bytes(request);
}

// Follows the same rules as Document, for the folder fields.
std::string Folder(int id, const char* name, const char* description, bool record = true)
{
    kvis::data::UpdateFolderRequest request;
    if (record) {
        kvis::data::Folder* folder = request.mutable_folder();
        if (id != ABSENT)
            folder->set_folder_id(id);
        if (name)
            folder->set_folder_name(name);
        if (description)
            folder->set_folder_description(description);
    }
    return Bytes(request);
}

// Only an id and a subject. A null subject leaves it unset, which the message cases treat
// differently from "".
std::string Message(int id, const char* subject, bool record = true)
{
    kvis::data::UpdateMessageRequest request;
    if (record) {
        kvis::data::Message* message = request.mutable_message();
        if (id != ABSENT)
            message->set_message_id(id);
        if (subject)
            message->set_message_subject(subject);
    }
    return Bytes(request);
}

// Shared pieces of expected lines: the header up to the class id, the connection pairs with a
// space on both sides, and the tail from shost on.
const std::string HEAD = "CEF:0|Orrelby Inc|QuillonClient|1.0.0|";
const std::string CONNECTION = " dpt=7000 dst=192.0.2.10 externalId=77 ";
const std::string TAIL = " shost=workstation spid={spid} suser=operator1";

// One update run together with everything it must produce.
struct Case
{
    const char* what;
    Outcome (*run)(int major, const std::string& request, int ercode, const std::string& reply,
                   int minor);
    int major;
    std::string request;
    int ercode;
    bool details;
    std::string line;  // empty: no line
    // Compared whole, so an extra or a missing warning fails the case.
    QStringList warnings;
};

class UpdateEventsTest : public AuditTest
{
};

TEST_F(UpdateEventsTest, DocumentsFoldersAndMessages)
{
    const auto document = &RunReply<UpdateDocumentLogEvent>;
    const auto folder = &RunReply<UpdateFolderLogEvent>;
    const auto message = &RunReply<UpdateMessageLogEvent>;
    // Prefixes that already hold cn1 for ids 42, 5 and 9, at classes 56, 58 and 62, all at
    // severity 4.
    const std::string d = HEAD + "56|update document|4|cn1=42 cn1Label=documentId cnt={cnt}";
    const std::string f = HEAD + "58|update folder|4|cn1=5 cn1Label=folderId cnt={cnt}";
    const std::string m = HEAD + "62|update message|4|cn1=9 cn1Label=messageId cnt={cnt}";
    const std::string ok = CONNECTION + "outcome=success" + TAIL;
    // The name wins over the description for cs1. An empty or absent name falls back to the
    // description, and a folder with neither writes no cs1. An empty message subject writes no cs1
    // and no warning, while an absent one still logs but warns, with or without details. A
    // rejected record or id writes nothing and raises one warning.
    const std::vector<Case> cases = {
        {"name and description: the name", document, 53, Document(42, "Plan A", "Notes"), 0, true,
         d + " cs1=Plan A cs1Label=documentName" + ok, {}},
        {"empty name: the description", document, 53, Document(42, "", "Notes"), 0, true,
         d + " cs1=Notes cs1Label=documentDescription" + ok, {}},
        {"no name: the description", document, 53, Document(42, nullptr, "Notes"), 0, true,
         d + " cs1=Notes cs1Label=documentDescription" + ok, {}},
        {"no details", document, 53, Document(42, "Plan A", "Notes"), 0, false, d + ok, {}},
        {"refused", document, 53, Document(42, "Plan A", nullptr), 22, true,
         d + " cs1=Plan A cs1Label=documentName" + CONNECTION
             + "msg=service bad document sys end error outcome=failure reason=22" + TAIL,
         {}},
        {"no document", document, 53, Document(42, nullptr, nullptr, false), 0, true, "",
         {"Bad document!"}},
        {"no document id", document, 53, Document(ABSENT, "Plan A", nullptr), 0, true, "",
         {"Bad document id!"}},
        {"null document id", document, 53, Document(NULL_ID, "Plan A", nullptr), 0, true, "",
         {"Invalid document id!"}},
        {"unparsable", document, 53, "\xff\xff", 0, true, "", {"ParseFromString failed!"}},
        {"folder renamed", folder, 56, Folder(5, "Reports", nullptr), 0, true,
         f + " cs1=Reports cs1Label=folderName" + ok, {}},
        {"folder description", folder, 56, Folder(5, nullptr, "Quarterly"), 0, true,
         f + " cs1=Quarterly cs1Label=folderDescription" + ok, {}},
        {"folder with neither", folder, 56, Folder(5, nullptr, nullptr), 0, true, f + ok, {}},
        {"no folder", folder, 56, Folder(5, nullptr, nullptr, false), 0, true, "",
         {"Bad folder!"}},
        {"no folder id", folder, 56, Folder(ABSENT, "Reports", nullptr), 0, true, "",
         {"Bad folder id!"}},
        {"null folder id", folder, 56, Folder(NULL_ID, "Reports", nullptr), 0, true, "",
         {"Invalid folder id!"}},
        {"message", message, 61, Message(9, "Minutes"), 0, true,
         m + " cs1=Minutes cs1Label=messageSubject" + ok, {}},
        {"message, empty subject", message, 61, Message(9, ""), 0, true, m + ok, {}},
        // Filing a message elsewhere sends no subject: still logged.
        {"message filed, details", message, 61, Message(9, nullptr), 0, true, m + ok,
         {"Bad message subject!"}},
        {"message filed, no details", message, 61, Message(9, nullptr), 0, false, m + ok,
         {"Bad message subject!"}},
        {"message without reply frame", message, 61, Message(9, "Minutes"), -1, false,
         m + CONNECTION + "outcome=failure reason=-1" + TAIL, {}},
        {"no message", message, 61, Message(9, nullptr, false), 0, true, "", {"Bad message!"}},
        {"no message id", message, 61, Message(ABSENT, "Minutes"), 0, true, "",
         {"Bad message id!"}},
        {"null message id", message, 61, Message(NULL_ID, "Minutes"), 0, true, "",
         {"Invalid message id!"}},
    };
    // Every case runs with severity 4, with details set as the case says.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setAudits(bits(4, c.details));
        clearCaptures();
        // The reply text and minor 1 stay the same for every case, so only the request and the
        // ercode decide the outcome.
        const Outcome outcome = c.run(c.major, c.request, c.ercode, "reply", 1);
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

TEST_F(UpdateEventsTest, TheExamplesReadExactly)
{
    setAudits(bits(4, true));
    // The folder's name is present, so it alone fills cs1 with the folderName label.
    Outcome outcome = RunReply<UpdateFolderLogEvent>(56, Folder(5, "Reports", nullptr), 0, "");
    EXPECT_EQ(expected("CEF:0|Orrelby Inc|QuillonClient|1.0.0|58|update folder|4|cn1=5 "
                       "cn1Label=folderId cnt={cnt} cs1=Reports cs1Label=folderName dpt=7000 "
                       "dst=192.0.2.10 externalId=77 outcome=success shost=workstation "
                       "spid={spid} suser=operator1",
                       outcome.cnt),
              outcome.line);
    // The empty name falls back to the description, labelled documentDescription.
    outcome = RunReply<UpdateDocumentLogEvent>(53, Document(42, "", "Notes"), 0, "");
    EXPECT_EQ(expected("CEF:0|Orrelby Inc|QuillonClient|1.0.0|56|update document|4|cn1=42 "
                       "cn1Label=documentId cnt={cnt} cs1=Notes cs1Label=documentDescription "
                       "dpt=7000 dst=192.0.2.10 externalId=77 outcome=success "
                       "shost=workstation spid={spid} suser=operator1",
                       outcome.cnt),
              outcome.line);
}

TEST_F(UpdateEventsTest, WithoutTheDetailBitNoTextIsEverWritten)
{
    // Name, description and subject are all present below, yet without the detail bit none of them
    // may appear as cs1.
    setAudits(bits(4, false));
    for (const Outcome& outcome :
         {RunReply<UpdateDocumentLogEvent>(53, Document(42, "Plan A", "Notes"), 0, ""),
          RunReply<UpdateFolderLogEvent>(56, Folder(5, "Reports", "Quarterly"), 0, ""),
          RunReply<UpdateMessageLogEvent>(61, Message(9, "Minutes"), 0, "")})
        EXPECT_EQ(std::string::npos, outcome.line.find(" cs1"));
}

} // namespace
