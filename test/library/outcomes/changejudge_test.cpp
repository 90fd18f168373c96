/*
 * Tests how the change judge turns a server call's error pair (major and minor codes) and its
 * serialized reply into an Outcome of Made, Refused or Unknown. Judge also parses the payload into
 * the reply it is given, and the insert test reads the new id from that reply. WithNewId and
 * WithCleanDiagnostic refine an outcome Judge has already given, so they are called after it.
 */
#include <string>

#include <gtest/gtest.h>

#include "changejudge.h"
#include "insertfolderreply3.pb.h"
#include "insertmessageuserreply3.pb.h"
#include "outcomeprinters.h"
#include "updatedocumentreply3.pb.h"

namespace {

using changes::Outcome;

// Serializes an update reply with the given return code and diagnostic sqlc. Most rows pass no
// sqlc, so their diagnostic is 0.
std::string UpdateReply(int returnCode, int sqlc = 0)
{
    kvis::data::UpdateDocumentReply reply;
    reply.set_return_code(returnCode);
    reply.mutable_sql_diag_rec()->set_sqlc(sqlc);
    return reply.SerializeAsString();
}

// One table row: the error pair the call returned, the reply bytes, and the outcome Judge must
// give. The name labels a failing row.
struct JudgeCase
{
    const char* name;
    int majorErcode;
    int minorErcode;
    std::string payload;
    Outcome expected;
};

TEST(ChangeJudge, UpdatesAndDeletesHaveThreeOutcomes)
{
    // The rows fix the order of judging. A pair of -1,1 gives Unknown even when the reply reads as
    // made. Any other nonzero pair gives Refused even when the bytes don't parse. Only a zero pair
    // lets the reply decide: return code 0 is Refused, and bytes that fail to parse are Unknown.
    const JudgeCase cases[] = {
        {"made", 0, 0, UpdateReply(1), Outcome::Made},
        {"zero return code", 0, 0, UpdateReply(0, 50352322), Outcome::Refused},
        {"server error pair", 7, 3, UpdateReply(1), Outcome::Refused},
        {"server error pair, unreadable", 7, 3, "\xff\xff", Outcome::Refused},
        {"no reply", -1, 1, "", Outcome::Unknown},
        {"no reply, bytes anyway", -1, 1, UpdateReply(1), Outcome::Unknown},
        {"unreadable reply", 0, 0, std::string("\x0a\xff\xff\xff", 4), Outcome::Unknown},
    };
    for (const JudgeCase& c : cases) {
        kvis::data::UpdateDocumentReply reply;
        EXPECT_EQ(changes::Judge(c.majorErcode, c.minorErcode, c.payload, reply), c.expected) << c.name;
    }
}

TEST(ChangeJudge, AnInsertNeedsANewId)
{
    struct Case
    {
        int newId;
        Outcome expected;
    };
    // The sent reply has return code 1, so Judge gives Made and only the id decides: 42 stays
    // Made, and 0 becomes Refused.
    for (const Case c : {Case{42, Outcome::Made}, Case{0, Outcome::Refused}}) {
        kvis::data::InsertFolderReply sent;
        sent.set_return_code(1);
        sent.set_folder_id(c.newId);
        kvis::data::InsertFolderReply reply;
        const Outcome judged = changes::Judge(0, 0, sent.SerializeAsString(), reply);
        EXPECT_EQ(changes::WithNewId(judged, reply.folder_id()), c.expected) << c.newId;
    }
    // Unknown stays Unknown, whatever the id.
    EXPECT_EQ(changes::WithNewId(Outcome::Unknown, 0), Outcome::Unknown);
}

TEST(ChangeJudge, AMadeChangeWithAnUncleanDiagnosticIsRefused)
{
    struct Case
    {
        const char* name;
        Outcome judged;
        int sqlc;
        Outcome expected;
    };
    // Only Made is turned to Refused by a nonzero sqlc. Refused and Unknown pass through
    // unchanged.
    const Case cases[] = {
        {"made, clean", Outcome::Made, 0, Outcome::Made},
        {"made, foreign key", Outcome::Made, 50352322, Outcome::Refused},
        {"refused, clean", Outcome::Refused, 0, Outcome::Refused},
        {"unknown, unclean", Outcome::Unknown, 83906754, Outcome::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(changes::WithCleanDiagnostic(c.judged, c.sqlc), c.expected) << c.name;
}

TEST(ChangeJudge, RequestsJudgedByTheirErrorPair)
{
    kvis::data::InsertMessageUserReply refused;
    refused.mutable_sql_diag_rec()->set_sqlc(50352322);
    kvis::data::InsertMessageUserReply made;
    made.set_return_code(0); // its return code is the server's own choice
    using Judged = kvis::data::InsertMessageUserReply;
    // With a zero pair, an empty payload is Made. A nonzero sqlc in the diagnostic refuses.
    EXPECT_EQ(changes::JudgeByErrorPair<Judged>(0, 0, ""), Outcome::Made);
    EXPECT_EQ(changes::JudgeByErrorPair<Judged>(0, 0, made.SerializeAsString()), Outcome::Made);
    EXPECT_EQ(changes::JudgeByErrorPair<Judged>(0, 0, refused.SerializeAsString()), Outcome::Refused);
    EXPECT_EQ(changes::JudgeByErrorPair<Judged>(0, 0, std::string("\x0a\xff\xff\xff", 4)), Outcome::Unknown);
    EXPECT_EQ(changes::JudgeByErrorPair<Judged>(-1, 1, ""), Outcome::Unknown);
    EXPECT_EQ(changes::JudgeByErrorPair<Judged>(3, 1, ""), Outcome::Refused);

    // With no reply at all, the pair alone decides, as it does for Judge.
    EXPECT_EQ(changes::JudgeErrorPairOnly(0, 0), Outcome::Made);
    EXPECT_EQ(changes::JudgeErrorPairOnly(-1, 1), Outcome::Unknown);
    EXPECT_EQ(changes::JudgeErrorPairOnly(22, 4), Outcome::Refused);
}

} // namespace
