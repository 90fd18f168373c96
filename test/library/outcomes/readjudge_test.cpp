#include <string>

#include <gtest/gtest.h>

#include "arenareply.h"
#include "readjudge.h"
#include "selectdocumentreply3.pb.h"

// After the headers whose types it prints.
#include "outcomeprinters.h"

namespace {

using reads::Outcome;

std::string Listing(int documents, int sqlc = 0)
{
    kvis::data::SelectDocumentReply reply;
    for (int i = 0; i < documents; ++i)
        reply.add_document()->set_document_id(i + 1);
    if (sqlc != 0)
        reply.mutable_sql_diag_rec()->set_sqlc(sqlc);
    return reply.SerializeAsString();
}

// A listing counts only when all three agree: the error pair, the parse and
// the SQL diagnostic. A set diagnostic under (0, 0) is a failed listing, not
// a complete one.
TEST(ReadJudge, AListingIsReadOnlyWhenPairParseAndDiagnosticAgree)
{
    struct Case
    {
        const char* name;
        int majorErcode;
        int minorErcode;
        std::string payload;
        Outcome expected;
    };
    const Case cases[] = {
        {"read", 0, 0, Listing(3), Outcome::Read},
        {"empty listing", 0, 0, std::string(), Outcome::Read},
        {"no reply", -1, 1, std::string(), Outcome::NoReply},
        {"no reply, bytes anyway", -1, 1, Listing(3), Outcome::NoReply},
        {"server error pair", 7, 3, Listing(3), Outcome::Refused},
        {"(0, 0) with an SQL diagnostic", 0, 0, Listing(2, 50352322), Outcome::Refused},
        {"(0, 0), bytes that do not parse", 0, 0, std::string("\x0a\x7f" "cut short", 11), Outcome::Unreadable},
    };
    for (const Case& c : cases) {
        kvis::data::SelectDocumentReply reply;
        EXPECT_EQ(reads::Judge(c.majorErcode, c.minorErcode, c.payload, reply), c.expected) << c.name;
        data::ArenaReply<kvis::data::SelectDocumentReply> arena;
        EXPECT_EQ(reads::Judge(c.majorErcode, c.minorErcode, c.payload, arena), c.expected) << c.name;
        EXPECT_EQ(reads::Read<kvis::data::SelectDocumentReply>(c.majorErcode, c.minorErcode, c.payload),
                  c.expected == Outcome::Read)
            << c.name;
        // Rows of a failed read are never handed on.
        if (c.expected == Outcome::NoReply || c.expected == Outcome::Unreadable) {
            EXPECT_EQ(reply.document_size(), 0) << c.name;
        }
    }
}

} // namespace
