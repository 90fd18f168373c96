// The four selections: the ids of every record received, in reply order.
#include <string>
#include <vector>

#include "auditfixture.h"
#include "selectdocumentlogevent.h"
#include "selectdocumentreply3.pb.h"
#include "selectfolderlogevent.h"
#include "selectfolderreply3.pb.h"
#include "selectmessagelogevent.h"
#include "selectmessagereply3.pb.h"
#include "selectuserlogevent.h"
#include "selectuserreply3.pb.h"

namespace {

using audittest::AuditTest;
using audittest::Bytes;
using audittest::Outcome;
using audittest::Record;
using audittest::RunReply;

// The int minimum, spelled as an expression so no literal overflows int.
constexpr int NULL_ID = -2147483647 - 1;
// A sentinel for ReplyOf meaning "add the record but leave its id unset". It is never itself sent,
// and an unset id reads back as 0.
constexpr int ABSENT = NULL_ID + 1;  // a record without its id

// One loop serves all four reply types. For each id it appends a record through the reply's add
// method and sets the id through the member pointer. Order and duplicates pass through unchanged.
template <class Reply, class Item>
std::string ReplyOf(const std::vector<int>& ids, Item* (Reply::*add)(),
                    void (Item::*setId)(int32_t))
{
    Reply reply;
    for (int id : ids) {
        Item* item = (reply.*add)();
        if (id != ABSENT)
            (item->*setId)(id);
    }
    return Bytes(reply);
}

// Binds ReplyOf to the document reply. It and the three functions below give the plain function
// pointers that Family.reply holds.
std::string Documents(const std::vector<int>& ids)
{
    return ReplyOf(ids, &kvis::data::SelectDocumentReply::add_document,
                   &kvis::data::Document::set_document_id);
}
std::string Folders(const std::vector<int>& ids)
{
    return ReplyOf(ids, &kvis::data::SelectFolderReply::add_folder,
                   &kvis::data::Folder::set_folder_id);
}
std::string Messages(const std::vector<int>& ids)
{
    return ReplyOf(ids, &kvis::data::SelectMessageReply::add_message,
                   &kvis::data::Message::set_message_id);
}
std::string Users(const std::vector<int>& ids)
{
    return ReplyOf(ids, &kvis::data::SelectUserReply::add_user, &kvis::data::User::set_user_id);
}

// One row per selection class: major, class id, name and list label, plus the reply builder and
// the runner.
struct Family
{
    const char* event;
    int major;
    int classId;
    const char* name;
    const char* label;
    std::string (*reply)(const std::vector<int>&);
    Outcome (*run)(int major, const std::string& request, int ercode, const std::string& reply,
                   int minor);
};

// All four rows are audited at severity 1, which the tests enable with bits(1, ...).
const Family FAMILY[] = {
    {"SelectDocumentLogEvent", 37, 41, "select document", "documentIdList", &Documents,
     &RunReply<SelectDocumentLogEvent>},
    {"SelectFolderLogEvent", 40, 43, "select folder", "folderIdList", &Folders,
     &RunReply<SelectFolderLogEvent>},
    {"SelectMessageLogEvent", 46, 48, "select message", "messageIdList", &Messages,
     &RunReply<SelectMessageLogEvent>},
    {"SelectUserLogEvent", 50, 52, "select user", "userIdList", &Users,
     &RunReply<SelectUserLogEvent>},
};

class SelectEventsTest : public AuditTest
{
};

TEST_F(SelectEventsTest, TheIdListOfEachSelection)
{
    // Each case sets a reply, an ercode and details, and gives the cs1 list and outcome pairs
    // expected.
    struct Case
    {
        const char* what;
        std::vector<int> ids;
        int ercode;
        bool details;
        // A null list means the line carries no cs1 pair at all.
        const char* list;  // null: no list
        const char* outcome;
    };
    // An absent id is listed as 0, NULL_ID as -2147483648, and negatives as they are. With no
    // records there is no cs1. With ercode 88 and details the line adds the msg text; without
    // details it only adds reason=88, and a list is still written when records came back.
    const Case cases[] = {
        {"three", {42, 43, 57}, 0, false, "42, 43, 57", "outcome=success"},
        {"one", {42}, 0, true, "42", "outcome=success"},
        {"none", {}, 0, true, nullptr, "outcome=success"},
        {"absent, null and negative ids", {ABSENT, NULL_ID, -7, 0}, 0, false,
         "0, -2147483648, -7, 0", "outcome=success"},
        {"duplicates in reply order", {5, 3, 5, 5, 1}, 0, false, "5, 3, 5, 5, 1",
         "outcome=success"},
        {"failure without records", {}, 88, true, nullptr,
         "msg=service no data found error outcome=failure reason=88"},
        {"failure with records", {8, 9}, 88, false, "8, 9", "outcome=failure reason=88"},
    };
    for (const Family& f : FAMILY) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << f.event << ": " << c.what);
            setAudits(bits(1, c.details));
            clearCaptures();
            // The "criteria" request and minor -35 are passed, but the expected line depends only
            // on the reply and the ercode.
            const Outcome outcome = f.run(f.major, "criteria", c.ercode, f.reply(c.ids), -35);
            // cs1 sits between cnt and dpt to keep the pairs in key order.
            std::string line = std::string("CEF:0|Orrelby Inc|QuillonClient|1.0.0|")
                + std::to_string(f.classId) + "|" + f.name + "|1|cnt={cnt}";
            if (c.list)
                line += std::string(" cs1=") + c.list + " cs1Label=" + f.label;
            line += std::string(" dpt=7000 dst=192.0.2.10 externalId=77 ") + c.outcome
                + " shost=workstation spid={spid} suser=operator1";
            EXPECT_EQ(expected(line, outcome.cnt), outcome.line);
            EXPECT_EQ(std::vector<Record>({{LM_INFO, outcome.line}}), records());
            EXPECT_TRUE(warnings().isEmpty());
        }
    }
}

TEST_F(SelectEventsTest, TheExamplesReadExactly)
{
    setAudits(bits(1, false));
    Outcome outcome = RunReply<SelectDocumentLogEvent>(37, "", 0, Documents({42, 43, 57}), -35);
    EXPECT_EQ(expected("CEF:0|Orrelby Inc|QuillonClient|1.0.0|41|select document|1|cnt={cnt} "
                       "cs1=42, 43, 57 cs1Label=documentIdList dpt=7000 dst=192.0.2.10 "
                       "externalId=77 outcome=success shost=workstation spid={spid} "
                       "suser=operator1",
                       outcome.cnt),
              outcome.line);
    setAudits(bits(1, true));
    // ercode -1 with an empty reply and details gives "msg=unknown error" and no list.
    outcome = RunReply<SelectUserLogEvent>(50, "", -1, "", 1);
    EXPECT_EQ(expected("CEF:0|Orrelby Inc|QuillonClient|1.0.0|52|select user|1|cnt={cnt} "
                       "dpt=7000 dst=192.0.2.10 externalId=77 msg=unknown error "
                       "outcome=failure reason=-1 shost=workstation spid={spid} "
                       "suser=operator1",
                       outcome.cnt),
              outcome.line);
}

// With bit 1 on, an unparsable reply gives one parse warning and no record. With every bit but 1,
// the same bytes give no warning, so the reply is never parsed.
TEST_F(SelectEventsTest, UnreadableRepliesAndAuditingOff)
{
    for (const Family& f : FAMILY) {
        SCOPED_TRACE(f.event);
        setAudits(bits(1, true));
        clearCaptures();
        EXPECT_EQ("", f.run(f.major, "", 0, "\xff\xff", 1).line);
        EXPECT_EQ(QStringList("ParseFromString failed!"), warnings());
        EXPECT_TRUE(records().empty());

        setAudits(~(1 << 1));
        clearCaptures();
        EXPECT_EQ("", f.run(f.major, "", 0, "\xff\xff", 1).line);
        EXPECT_TRUE(warnings().isEmpty());
        EXPECT_TRUE(records().empty());
    }
}

TEST_F(SelectEventsTest, ALongListIsCutInTheRecordButNotInTheLine)
{
    std::vector<int> ids;
    std::string list;
    // 10000 seven-digit ids joined by ", " make a list of 70000 + 9999 * 2 = 89998 characters.
    for (int i = 0; i < 10000; ++i) {
        ids.push_back(1000000 + i);
        list += (i == 0 ? "" : ", ") + std::to_string(1000000 + i);
    }
    for (const Family& f : FAMILY) {
        SCOPED_TRACE(f.event);
        setAudits(bits(1, true));
        clearCaptures();
        const Outcome outcome = f.run(f.major, "", 0, f.reply(ids), 1);
        // The router and the console get every id.
        EXPECT_NE(std::string::npos,
                  outcome.line.find(" cs1=" + list + " cs1Label=" + f.label + " "));
        // The system log gets one whole record that ends its list on whole
        // ids and a marker, and keeps every other pair.
        ASSERT_EQ(1u, records().size());
        const std::string& record = records()[0].text;
        EXPECT_EQ(LM_INFO, records()[0].priority);
        // The record is cut to within 16 characters of cef::MaxRecordLength, not far short of it.
        EXPECT_LE(record.size(), cef::MaxRecordLength);
        EXPECT_GT(record.size(), cef::MaxRecordLength - 16);
        // Adding 5 skips " cs1=", so start points at the first id.
        const std::size_t start = record.find(" cs1=") + 5;
        const std::size_t end = record.find(", ... cs1Label=");
        ASSERT_NE(std::string::npos, end);
        const std::string kept = record.substr(start, end - start);
        // The kept text must be a prefix of the full list that ends just before a ", ", so no id
        // is cut mid-digits.
        EXPECT_EQ(0u, list.find(kept + ", "));
        // Everything before the list value, and everything from cs1Label on, must match the line
        // exactly.
        EXPECT_EQ(outcome.line.substr(0, start), record.substr(0, start));
        EXPECT_EQ(outcome.line.substr(outcome.line.find(" cs1Label=")),
                  record.substr(record.find(" cs1Label=")));
    }
}

TEST_F(SelectEventsTest, AListThatFitsIsWrittenWhole)
{
    // Just under the record's size.
    std::vector<int> ids(400, 1234567);
    setAudits(bits(1, false));
    const Outcome outcome = RunReply<SelectFolderLogEvent>(40, "", 0, Folders(ids), 1);
    // This guards the premise: if the line ever reached the limit, the equality below would be
    // testing a cut record.
    ASSERT_LT(outcome.line.size(), cef::MaxRecordLength);
    EXPECT_EQ(std::vector<Record>({{LM_INFO, outcome.line}}), records());
}

} // namespace
