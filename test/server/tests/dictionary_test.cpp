#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "deletedocumentreply3.pb.h"
#include "insertdictionaryrequest3.pb.h"
#include "selectdictionaryreply3.pb.h"
#include "selectdictionaryrequest3.pb.h"

#include "sqlstate.h"

#include "standinfixture.h"

namespace {

class StandinDictionaryTest : public StandinFixture
{
protected:
    // Every test here sends its requests in this one session of Alice's.
    void SetUp() override { m_logon = logOn("alice", "secret"); }

    // The insert has no reply message of its own; its reply has the status shape,
    // which any status reply of the schema reads.
    kvis::data::DeleteDocumentReply insert(int userId, const std::string& word)
    {
        // The optional texts are empty and the access is 0, so only the user id and the word
        // change between calls.
        kvis::data::InsertDictionaryRequest insert;
        auto* entry = insert.mutable_dictionary();
        entry->set_dictionary_user_id(userId);
        entry->set_dictionary_word(word);
        entry->set_dictionary_description("");
        entry->set_dictionary_definition("");
        entry->set_dictionary_access(0);
        const auto frame = request(m_logon, 20, insert.SerializeAsString());
        // The frame's error codes are zero even for a refused row, because a refusal travels
        // inside the reply body, as RefusedRowsReportTheirSqlstate checks.
        EXPECT_EQ(frame.majorErcode(), 0);
        EXPECT_EQ(frame.minorErcode(), 0);
        kvis::data::DeleteDocumentReply reply;
        EXPECT_TRUE(reply.ParseFromString(open(frame, m_logon.key)));
        return reply;
    }

    std::vector<std::string> select(int userId, const std::string* word = nullptr)
    {
        kvis::data::SelectDictionaryRequest select;
        select.set_dictionary_user_id(userId);
        // The word is set only when one is given, so an absent word selects all of the user's
        // words.
        if (word)
            select.set_dictionary_word(*word);
        const auto frame = request(m_logon, 35, select.SerializeAsString());
        EXPECT_EQ(frame.majorErcode(), 0);
        kvis::data::SelectDictionaryReply reply;
        EXPECT_TRUE(reply.ParseFromString(open(frame, m_logon.key)));
        EXPECT_EQ(reply.sql_diag_rec().sqlc(), 0);
        std::vector<std::string> words;
        for (const auto& entry : reply.dictionary())
            words.push_back(entry.dictionary_word());
        return words;
    }

    Logon m_logon;
};

TEST_F(StandinDictionaryTest, InsertedWordsComeBackInTheOrderTheyWereStored)
{
    // Starting empty makes the later comparison count only the three inserts below.
    EXPECT_TRUE(select(m_aliceId).empty());
    // The words are not in alphabetical order and one has a non-ASCII letter, so any sorting or
    // change of bytes would fail the comparison.
    for (const char* word : {"zebra", "apple", "mañana"}) {
        const auto reply = insert(m_aliceId, word);
        // A stored word reports a nonzero return_code together with sqlc 0.
        EXPECT_NE(reply.return_code(), 0) << word;
        EXPECT_EQ(reply.sql_diag_rec().sqlc(), 0) << word;
    }
    const std::vector<std::string> expected = {"zebra", "apple", "mañana"};
    EXPECT_EQ(select(m_aliceId), expected);
    // dictionaryWords reads the store directly, which confirms that the server wrote what it
    // reported.
    EXPECT_EQ(m_server.dictionaryWords(m_aliceId), expected);

    const std::string apple = "apple";
    EXPECT_EQ(select(m_aliceId, &apple), std::vector<std::string>{"apple"});

    // Another user's words are kept apart, and out of this session's sight.
    standin::UserAccount bob;
    bob.name = "bob";
    bob.password = "builder";
    // Bob is added straight through the server; he has no session of his own.
    const int bobId = m_server.addUser(bob);
    m_server.addDictionaryWord(bobId, "spanner");
    // Alice's session asking for Bob's id gets nothing, even though Bob has a word.
    EXPECT_TRUE(select(bobId).empty());
    EXPECT_TRUE(select(bobId, &apple).empty());
    EXPECT_EQ(select(m_aliceId), expected);
    EXPECT_EQ(m_server.dictionaryWords(bobId), std::vector<std::string>{"spanner"});
}

TEST_F(StandinDictionaryTest, RefusedRowsReportTheirSqlstate)
{
    insert(m_aliceId, "kept");
    standin::UserAccount bob;
    bob.name = "bob";
    bob.password = "builder";
    const int bobId = m_server.addUser(bob);
    struct Case
    {
        const char* what;
        int userId;
        const char* word;
        const char* state;
        int packed;
    };
    // The duplicate case gives its packed value as a literal, the same 83906754 the last test pins
    // for "23505"; the other cases compute theirs with Pack.
    const Case cases[] = {
        {"a word the user has already", m_aliceId, "kept", "23505", 83906754},
        {"another user's dictionary", bobId, "planted", "42501", standin::sqlstate::Pack("42501")},
        {"an unknown user", 999, "orphan", "42501", standin::sqlstate::Pack("42501")},
        {"an empty word", m_aliceId, "", "23514", standin::sqlstate::Pack("23514")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reply = insert(c.userId, c.word);
        // A refused row has return_code 0, the opposite of a stored word.
        EXPECT_EQ(reply.return_code(), 0);
        EXPECT_EQ(reply.sql_diag_rec().sqlc(), c.packed);
        EXPECT_EQ(reply.sql_diag_rec().sqls(), c.state);
        EXPECT_FALSE(reply.sql_diag_rec().sqlm().empty());
    }
    // After four refusals only the opening word remains, and the table-wide count of 1 shows that
    // nothing was written for Bob or for user 999.
    EXPECT_EQ(m_server.dictionaryWords(m_aliceId), std::vector<std::string>{"kept"});
    EXPECT_TRUE(m_server.dictionaryWords(bobId).empty());
    EXPECT_EQ(m_server.query("SELECT count(*) FROM dictionary"), standin::Store::Rows{{"1"}});
}

TEST_F(StandinDictionaryTest, RequestThatDoesNotParseIsRefused)
{
    for (int major : {20, 35}) {
        // The same two-byte body, which does not parse, is sent to both the insert and the select.
        const auto frame = request(m_logon, major, std::string("\x0a\xff", 2));
        EXPECT_EQ(frame.majorErcode(), 9) << major;
        EXPECT_EQ(frame.lengths[3], 0u) << major;
    }
}

TEST(StandinSqlstateTest, PacksAndMapsLikeTheServerDatabase)
{
    // "00000" packs to 0, so a successful reply's sqlc reads 0.
    EXPECT_EQ(standin::sqlstate::Pack("00000"), 0);
    EXPECT_EQ(standin::sqlstate::Pack("23505"), 83906754);
    // 23503, 23504 and 23505 differ only in their last digit, and their packed values differ by
    // 16777216 at each step.
    EXPECT_EQ(standin::sqlstate::Pack("23503"), 50352322);
    EXPECT_EQ(standin::sqlstate::Pack("23504"), 67129538);

    // Unique and primary-key violations share 23505; only the bare constraint code, without its
    // extended subtype, falls back to 23000.
    EXPECT_EQ(standin::sqlstate::FromSqlite(2067), "23505"); // SQLITE_CONSTRAINT_UNIQUE
    EXPECT_EQ(standin::sqlstate::FromSqlite(1555), "23505"); // SQLITE_CONSTRAINT_PRIMARYKEY
    EXPECT_EQ(standin::sqlstate::FromSqlite(787), "23503");  // SQLITE_CONSTRAINT_FOREIGNKEY
    EXPECT_EQ(standin::sqlstate::FromSqlite(1299), "23502"); // SQLITE_CONSTRAINT_NOTNULL
    EXPECT_EQ(standin::sqlstate::FromSqlite(19), "23000");   // SQLITE_CONSTRAINT
}

} // namespace
