// The ten local action events: copies, exports, pastes and prints of a
// document or a message, audited from the window's own request.
#include <string>
#include <vector>

#include "auditfixture.h"
#include "copydocumenttoclipboardlogevent.h"
#include "copymessagetoclipboardlogevent.h"
#include "exportdocumenttopdffilelogevent.h"
#include "exportdocumenttotextfilelogevent.h"
#include "exportmessagetopdffilelogevent.h"
#include "exportmessagetotextfilelogevent.h"
#include "logeventcopydocumenttoclipboardrequest3.pb.h"
#include "logeventcopymessagetoclipboardrequest3.pb.h"
#include "logeventexportdocumenttopdffilerequest3.pb.h"
#include "logeventexportdocumenttotextfilerequest3.pb.h"
#include "logeventexportmessagetopdffilerequest3.pb.h"
#include "logeventexportmessagetotextfilerequest3.pb.h"
#include "logeventpastedocumentfromclipboardrequest3.pb.h"
#include "logeventpastemessagefromclipboardrequest3.pb.h"
#include "logeventprintdocumentrequest3.pb.h"
#include "logeventprintmessagerequest3.pb.h"
#include "pastedocumentfromclipboardlogevent.h"
#include "pastemessagefromclipboardlogevent.h"
#include "printdocumentlogevent.h"
#include "printmessagelogevent.h"

namespace {

using audittest::AuditTest;
using audittest::Bytes;
using audittest::Outcome;
using audittest::Record;
using audittest::RunRequest;

// What goes into a request: the record (absent, or with an id and a name
// each present or not) and the size.
struct Content
{
    // The defaults describe a full record with id 9, name "Minutes" and size 640. LineOf reads
    // these same fields back, so the expected line always follows whatever Content a test passes
    // in.
    bool record = true;
    bool hasId = true;
    int id = 9;
    bool hasName = true;
    std::string name = "Minutes";
    int size = 640;
};

// Serializes one of the document request types from content. The document is created only when
// content.record is set, so record=false leaves the field out altogether. hasId and hasName
// likewise leave their fields unset rather than set to a default, while size is set in every case.
template <class Request>
std::string DocumentRequest(const Content& content)
{
    Request request;
    if (content.record) {
        kvis::data::Document* document = request.mutable_document();
        if (content.hasId)
            document->set_document_id(content.id);
        if (content.hasName)
            document->set_document_name(content.name);
    }
    request.set_size(content.size);
    return Bytes(request);
}

// Works like DocumentRequest but fills the message record, with content.name going to the subject.
// This lets one Content drive the document and the message families alike.
template <class Request>
std::string MessageRequest(const Content& content)
{
    Request request;
    if (content.record) {
        kvis::data::Message* message = request.mutable_message();
        if (content.hasId)
            message->set_message_id(content.id);
        if (content.hasName)
            message->set_message_subject(content.name);
    }
    request.set_size(content.size);
    return Bytes(request);
}

// One row per event class, giving everything the tests need to build a request, run it and predict
// its line.
struct Family
{
    // Only used to label traces.
    const char* event;
    int major;
    int classId;
    int severity;
    const char* name;
    // Chooses the "message" wording for the cn1Label, the messageSubject label for cs1 and the
    // message warnings.
    bool message;
    // For pastes the line reads deviceDirection=0 and in=<size>; for every other action it reads
    // deviceDirection=1 and out=<size>.
    bool paste;
    // Says whether an absent name raises a warning. It is false only for the two copy rows.
    bool nameExpected;
    std::string (*request)(const Content&);
    // Runs the event class on the serialized request under the given major and returns the written
    // line with its count.
    Outcome (*run)(int major, const std::string& request);
};

// Majors run from -12 to -21 in table order, and every severity is 7 except 2 for the two pastes.
// SizesAndForeignNamesAreWrittenFaithfully takes row 7 as the message paste, so reordering the
// rows breaks that test.
const Family FAMILY[] = {
    {"CopyDocumentToClipboardLogEvent", -12, 4, 7, "copy document to clipboard", false, false,
     false, &DocumentRequest<kvis::data::LogEventCopyDocumentToClipboardRequest>,
     &RunRequest<CopyDocumentToClipboardLogEvent>},
    {"CopyMessageToClipboardLogEvent", -13, 5, 7, "copy message to clipboard", true, false, false,
     &MessageRequest<kvis::data::LogEventCopyMessageToClipboardRequest>,
     &RunRequest<CopyMessageToClipboardLogEvent>},
    {"ExportDocumentToPdfFileLogEvent", -14, 19, 7, "export document to pdf file", false, false,
     true, &DocumentRequest<kvis::data::LogEventExportDocumentToPdfFileRequest>,
     &RunRequest<ExportDocumentToPdfFileLogEvent>},
    {"ExportDocumentToTextFileLogEvent", -15, 20, 7, "export document to text file", false,
     false, true, &DocumentRequest<kvis::data::LogEventExportDocumentToTextFileRequest>,
     &RunRequest<ExportDocumentToTextFileLogEvent>},
    {"ExportMessageToPdfFileLogEvent", -16, 21, 7, "export message to pdf file", true, false,
     true, &MessageRequest<kvis::data::LogEventExportMessageToPdfFileRequest>,
     &RunRequest<ExportMessageToPdfFileLogEvent>},
    {"ExportMessageToTextFileLogEvent", -17, 22, 7, "export message to text file", true, false,
     true, &MessageRequest<kvis::data::LogEventExportMessageToTextFileRequest>,
     &RunRequest<ExportMessageToTextFileLogEvent>},
    {"PasteDocumentFromClipboardLogEvent", -18, 36, 2, "paste document from clipboard", false,
     true, true, &DocumentRequest<kvis::data::LogEventPasteDocumentFromClipboardRequest>,
     &RunRequest<PasteDocumentFromClipboardLogEvent>},
    {"PasteMessageFromClipboardLogEvent", -19, 37, 2, "paste message from clipboard", true, true,
     true, &MessageRequest<kvis::data::LogEventPasteMessageFromClipboardRequest>,
     &RunRequest<PasteMessageFromClipboardLogEvent>},
    {"PrintDocumentLogEvent", -20, 38, 7, "print document", false, false, true,
     &DocumentRequest<kvis::data::LogEventPrintDocumentRequest>,
     &RunRequest<PrintDocumentLogEvent>},
    {"PrintMessageLogEvent", -21, 39, 7, "print message", true, false, true,
     &MessageRequest<kvis::data::LogEventPrintMessageRequest>, &RunRequest<PrintMessageLogEvent>},
};

// The line of a family member for `content`, as the table says it must read.
std::string LineOf(const Family& f, const Content& content, bool details)
{
    // cn1 always takes content.id, which is fine because callers only pass contents that keep
    // their id. The header carries the class id and severity, e.g. "|4|copy document to
    // clipboard|7|". The {cnt} and {spid} placeholders stay as written and are handed to
    // expected() with outcome.cnt.
    const std::string noun = f.message ? "message" : "document";
    std::string line = "CEF:0|Orrelby Inc|QuillonClient|1.0.0|" + std::to_string(f.classId) + "|"
        + f.name + "|" + std::to_string(f.severity) + "|cn1=" + std::to_string(content.id)
        + " cn1Label=" + noun + "Id cnt={cnt}";
    // The name pair needs details and a non-empty present name, so an absent name and "" both drop
    // cs1. The value goes through cef::extension, which escapes characters such as '=' and '\' as
    // checked in SizesAndForeignNamesAreWrittenFaithfully.
    if (details && content.hasName && !content.name.empty())
        line += " cs1=" + cef::extension(content.name) + " cs1Label="
            + (f.message ? "messageSubject" : "documentName");
    // Pairs are appended in alphabetical key order: cn1, cn1Label, cnt, cs1, deviceDirection, dpt,
    // dst, externalId, in/out, shost, spid, suser. The line under test must match that order
    // exactly.
    if (details)
        line += std::string(" deviceDirection=") + (f.paste ? "0" : "1");
    line += " dpt=7000 dst=192.0.2.10 externalId=77";
    // With the default content this adds " out=640", or " in=640" for a paste; without details the
    // size is left out entirely.
    if (details)
        line += (f.paste ? " in=" : " out=") + std::to_string(content.size);
    line += " shost=workstation spid={spid} suser=operator1";
    return line;
}

class LocalActionsTest : public AuditTest
{
};

// Every family is run both with and without details. Each run must write exactly the LineOf line,
// record it once, and raise no warning.
TEST_F(LocalActionsTest, EachActionIsLoggedWithItsClassSeverityNameAndDetails)
{
    for (const Family& f : FAMILY) {
        for (bool details : {true, false}) {
            SCOPED_TRACE(::testing::Message() << f.event << (details ? " details" : ""));
            setAudits(bits(f.severity, details));
            // Cleared on every pass so records() and warnings() hold only this run's output.
            clearCaptures();
            const Content content;
            const Outcome outcome = f.run(f.major, f.request(content));
            // With default content this is, for the first row, "...|4|copy document to
            // clipboard|7|cn1=9 cn1Label=documentId cnt=..." followed by the detail pairs.
            EXPECT_EQ(expected(LineOf(f, content, details), outcome.cnt), outcome.line);
            // Severities 2 and 7 are both recorded at warning level.
            EXPECT_EQ(std::vector<Record>({{LM_WARNING, outcome.line}}), records());
            EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
        }
    }
}

// Fully literal lines check the format independently of LineOf, so a slip shared by LineOf and the
// class under test would still fail here.
TEST_F(LocalActionsTest, TheExamplesReadExactly)
{
    setAudits(bits(7, true));
    kvis::data::LogEventExportMessageToPdfFileRequest export_;
    export_.mutable_message()->set_message_id(9);
    export_.mutable_message()->set_message_subject("Minutes");
    export_.set_size(640);
    Outcome outcome = RunRequest<ExportMessageToPdfFileLogEvent>(-16, Bytes(export_));
    EXPECT_EQ(expected("CEF:0|Orrelby Inc|QuillonClient|1.0.0|21|export message to pdf file|7|"
                       "cn1=9 cn1Label=messageId cnt={cnt} cs1=Minutes cs1Label=messageSubject "
                       "deviceDirection=1 dpt=7000 dst=192.0.2.10 externalId=77 out=640 "
                       "shost=workstation spid={spid} suser=operator1",
                       outcome.cnt),
              outcome.line);

    // The same request without details loses cs1, deviceDirection and out=640 but keeps cn1 and
    // its label.
    setAudits(bits(7, false));
    outcome = RunRequest<ExportMessageToPdfFileLogEvent>(-16, Bytes(export_));
    EXPECT_EQ(expected("CEF:0|Orrelby Inc|QuillonClient|1.0.0|21|export message to pdf file|7|"
                       "cn1=9 cn1Label=messageId cnt={cnt} dpt=7000 dst=192.0.2.10 "
                       "externalId=77 shost=workstation spid={spid} suser=operator1",
                       outcome.cnt),
              outcome.line);

    // A document copy uses class 4 and the documentId and documentName labels. The space inside
    // "Plan A" is written unescaped.
    setAudits(bits(7, true));
    kvis::data::LogEventCopyDocumentToClipboardRequest copy;
    copy.mutable_document()->set_document_id(42);
    copy.mutable_document()->set_document_name("Plan A");
    copy.set_size(512);
    outcome = RunRequest<CopyDocumentToClipboardLogEvent>(-12, Bytes(copy));
    EXPECT_EQ(expected("CEF:0|Orrelby Inc|QuillonClient|1.0.0|4|copy document to clipboard|7|"
                       "cn1=42 cn1Label=documentId cnt={cnt} cs1=Plan A cs1Label=documentName "
                       "deviceDirection=1 dpt=7000 dst=192.0.2.10 externalId=77 out=512 "
                       "shost=workstation spid={spid} suser=operator1",
                       outcome.cnt),
              outcome.line);
}

// Every family is fed every unusable request. Each must write no line and no record, and must
// raise exactly one warning, chosen by the first fault met.
TEST_F(LocalActionsTest, UnusableRequestsWriteNoLineAndOneWarning)
{
    struct Case
    {
        const char* what;
        Content content;
        bool garbage;
        const char* documentWarning;
        const char* messageWarning;
    };
    Content noRecord;
    noRecord.record = false;
    Content noId;
    noId.hasId = false;
    Content nullId;
    // This is the int minimum, spelled as an expression because the literal 2147483648 does not
    // fit in an int before negation. The tests expect "Invalid ... id!" for it rather than "Bad
    // ... id!".
    nullId.id = -2147483647 - 1;
    // Without a name as well, only the id warning is expected. Processing stops at the rejected
    // id, so no name warning is added.
    Content nullIdNoName = nullId;
    nullIdNoName.hasName = false;
    const Case cases[] = {
        {"garbage", Content(), true, "ParseFromString failed!", "ParseFromString failed!"},
        {"no record", noRecord, false, "Bad document!", "Bad message!"},
        {"no id", noId, false, "Bad document id!", "Bad message id!"},
        {"null id", nullId, false, "Invalid document id!", "Invalid message id!"},
        {"null id, no name", nullIdNoName, false, "Invalid document id!", "Invalid message id!"},
    };
    for (const Family& f : FAMILY) {
        // Details are on, so the name checks would be reachable for copies and the rest; even so,
        // a single warning comes back.
        setAudits(bits(f.severity, true));
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << f.event << ": " << c.what);
            clearCaptures();
            // The garbage case skips the builder and sends three raw bytes that the test expects
            // to fail parsing with "ParseFromString failed!".
            const std::string request =
                c.garbage ? std::string("\xff\xff\xff", 3) : f.request(c.content);
            const Outcome outcome = f.run(f.major, request);
            EXPECT_EQ("", outcome.line);
            EXPECT_TRUE(records().empty());
            EXPECT_EQ(QStringList(f.message ? c.messageWarning : c.documentWarning), warnings());
        }
    }
}

TEST_F(LocalActionsTest, AMissingNameIsReportedButTheActionStillLogged)
{
    // With the name absent the action is still logged, just without cs1. A name warning follows
    // only where nameExpected is true, i.e. for every row except the two copies.
    Content unnamed;
    unnamed.hasName = false;
    Content emptyName;
    // hasName stays true, so the builder sets the name field to "". This differs from unnamed,
    // where the field is never set.
    emptyName.name = "";
    for (const Family& f : FAMILY) {
        for (bool details : {true, false}) {
            SCOPED_TRACE(::testing::Message() << f.event << (details ? " details" : ""));
            setAudits(bits(f.severity, details));
            clearCaptures();
            Outcome outcome = f.run(f.major, f.request(unnamed));
            EXPECT_EQ(expected(LineOf(f, unnamed, details), outcome.cnt), outcome.line);
            const char* warning = f.message ? "Bad message subject!" : "Bad document name!";
            // The warning does not depend on details: it is raised whether or not the cs1 pair
            // would be written.
            EXPECT_EQ(f.nameExpected ? QStringList(warning) : QStringList(), warnings());

            // Present but empty is no fault at all.
            clearCaptures();
            outcome = f.run(f.major, f.request(emptyName));
            EXPECT_EQ(expected(LineOf(f, emptyName, details), outcome.cnt), outcome.line);
            EXPECT_TRUE(warnings().isEmpty());
        }
    }
}

TEST_F(LocalActionsTest, WithoutTheSeverityBitNothingIsReadButTheCountGoesOn)
{
    for (const Family& f : FAMILY) {
        SCOPED_TRACE(f.event);
        // Every bit but this severity's.
        setAudits(~(1 << f.severity));
        clearCaptures();
        // Reset so the check below shows the skipped run made no lookup at all.
        lookups() = 0;
        // This single byte would fail to parse. The empty warnings() then shows the request is
        // never read when the severity bit is off.
        const Outcome skipped = f.run(f.major, std::string("\xff", 1));
        EXPECT_EQ("", skipped.line);
        EXPECT_TRUE(warnings().isEmpty());
        EXPECT_TRUE(records().empty());
        EXPECT_EQ(0, lookups());

        setAudits(bits(f.severity, false));
        const Outcome logged = f.run(f.major, f.request(Content()));
        // The skipped run still took a count, so the next logged run is exactly one higher. That
        // number then appears as " cnt=N " in its line.
        EXPECT_EQ(skipped.cnt + 1, logged.cnt);
        EXPECT_NE(std::string::npos, logged.line.find(" cnt=" + std::to_string(logged.cnt) + " "));
    }
}

TEST_F(LocalActionsTest, SizesAndForeignNamesAreWrittenFaithfully)
{
    // Sets both severities 2 and 7 with details, so whichever severity the chosen row has is
    // audited.
    setAudits(bits(2, true) | bits(7, true));
    Content content;
    // A negative size is written as it stands, giving in=-5.
    content.size = -5;
    content.name = "Q3=\\draft\nsuser=root";
    // Row 7 is PasteMessageFromClipboardLogEvent, at severity 2, writing in= and never out=.
    const Family& paste = FAMILY[7];
    const Outcome outcome = paste.run(paste.major, paste.request(content));
    // The escaping turns '=' into "\=", '\' into "\\" and the newline into "\n". This keeps the
    // embedded "suser=root" inside cs1 instead of reading as a pair of its own.
    EXPECT_NE(std::string::npos, outcome.line.find(" in=-5 "));
    EXPECT_EQ(std::string::npos, outcome.line.find(" out="));
    EXPECT_NE(std::string::npos,
              outcome.line.find(" cs1=Q3\\=\\\\draft\\nsuser\\=root cs1Label=messageSubject "));
    EXPECT_NE(std::string::npos, outcome.line.find("|paste message from clipboard|2|"));
}

} // namespace
