// What the message reader asks of the stand-in: a message by id (46), the
// attachments of a message (44), and an answer (30) with its recipients,
// refused when its parent is unseen or a recipient is unknown or repeated.
#include <string>

#include <gtest/gtest.h>

#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "selectmessagedocumentreply3.pb.h"
#include "selectmessagedocumentrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"

#include "messagetables.h"
#include "recordtables.h"

#include "standinfixture.h"

namespace {

// Bob writes to Alice with a document attached; Carol writes to Bob alone.
class StandinMessageReadingTest : public StandinFixture
{
protected:
    // Bob sends Budget to alice, with a document of his own attached through a direct insert into
    // message_documents; carol sends Secret to bob, which alice never receives. Alice then logs
    // on, and the key check stops the test here if the log-on failed.
    void SetUp() override
    {
        m_bobId = addUser("bob", "Baker", "Bob");
        m_carolId = addUser("carol", "Cooper", "Carol");
        standin::MessageTables tables(m_server.store());
        m_budget = tables.insertMessage(m_bobId, NullId, "Budget", "<p>the figures</p>");
        tables.insertMessageUser(m_budget, m_aliceId, 0);
        m_secret = tables.insertMessage(m_carolId, NullId, "Secret", "<p>for Bob</p>");
        tables.insertMessageUser(m_secret, m_bobId, 0);
        standin::RecordTables records(m_server.store());
        const int folder = records.insertFolder(m_bobId, NullId, "Bob");
        const int document = records.insertDocument(m_bobId, folder, "Tables", "", "<p>1 2 3</p>");
        m_server.store().query("INSERT INTO message_documents (message_document_message_id,"
                               " message_document_document_id, message_document_creation_date) VALUES ("
                               + std::to_string(m_budget) + ", " + std::to_string(document)
                               + ", '2026-01-01 00:00:00')");
        m_logon = logOn("alice", "secret");
        ASSERT_FALSE(m_logon.key.empty());
    }

    // Creates an account whose password equals its name and returns its id.
    int addUser(const std::string& name, const std::string& last, const std::string& first)
    {
        standin::UserAccount user;
        user.name = name;
        user.password = name;
        user.lastName = last;
        user.firstName = first;
        return m_server.addUser(user);
    }

    // Sends under alice's session and requires error code 0. The parameter named request hides the
    // fixture's method of that name, which is why the call goes through this->request.
    template <class Reply>
    Reply call(int majorOpcode, const google::protobuf::MessageLite& request)
    {
        const auto frame = this->request(m_logon, majorOpcode, request.SerializeAsString());
        EXPECT_EQ(frame.majorErcode(), 0);
        Reply reply;
        EXPECT_TRUE(reply.ParseFromString(open(frame, m_logon.key)));
        return reply;
    }

    // Runs the SQL and returns the first column of the first row as text; meant for count(*)
    // queries, which always yield one row.
    std::string count(const std::string& sql) { return m_server.store().query(sql).front().front(); }

    static constexpr int NullId = standin::UserAccount::NullId;
    Logon m_logon;
    int m_bobId = 0;
    int m_carolId = 0;
    int m_budget = 0;
    int m_secret = 0;
};

TEST_F(StandinMessageReadingTest, AMessageByIdOnlyForItsSenderAndRecipients)
{
    kvis::data::SelectMessageRequest select;
    select.set_message_id(m_budget);
    // Alice is Budget's recipient, so opcode 46 returns it with its sender's record attached.
    auto reply = call<kvis::data::SelectMessageReply>(46, select);
    ASSERT_EQ(reply.message_size(), 1);
    EXPECT_EQ(reply.message(0).message_subject(), "Budget");
    EXPECT_EQ(reply.message(0).message_sender().user_last_name(), "Baker");

    select.set_message_id(m_secret);
    // Secret was neither sent by nor to alice, so the answer is an empty list, not an error.
    EXPECT_EQ(call<kvis::data::SelectMessageReply>(46, select).message_size(), 0);
}

TEST_F(StandinMessageReadingTest, AttachmentsOnlyForTheSenderAndRecipients)
{
    kvis::data::SelectMessageDocumentRequest select;
    select.set_message_document_message_id(m_budget);
    auto reply = call<kvis::data::SelectMessageDocumentReply>(44, select);
    EXPECT_EQ(reply.sql_diag_rec().sqlc(), 0);
    ASSERT_EQ(reply.message_document_size(), 1);
    // The attachment comes back with its document's name.
    EXPECT_EQ(reply.message_document(0).message_document_document().document_name(), "Tables");

    select.set_message_document_message_id(m_secret);
    EXPECT_EQ(call<kvis::data::SelectMessageDocumentReply>(44, select).message_document_size(), 0);
}

TEST_F(StandinMessageReadingTest, AnAnswerNeedsASeenParentAndDistinctKnownRecipients)
{
    // An empty state marks the one case expected to succeed; every other case names the SQL state
    // its refusal must carry. A parent alice never saw fails like an unknown recipient, with
    // 23503, and bob named twice fails with the uniqueness state 23505.
    const struct
    {
        const char* what;
        int parent;
        std::vector<int> recipients;
        const char* state;
    } cases[] = {
        {"a message Alice never saw", m_secret, {m_bobId}, "23503"},
        {"an unknown recipient", m_budget, {m_bobId, 99999}, "23503"},
        {"a recipient named twice", m_budget, {m_bobId, m_carolId, m_bobId}, "23505"},
        {"a reply to what she received", m_budget, {m_bobId, m_carolId}, ""},
    };
    for (const auto& each : cases) {
        // The message count taken before each insert lets a refused one be checked to leave no
        // message behind.
        const std::string before = count("SELECT count(*) FROM messages");
        kvis::data::InsertMessageRequest insert;
        insert.mutable_message()->set_message_user_id(m_aliceId);
        insert.mutable_message()->set_message_parent_id(each.parent);
        insert.mutable_message()->set_message_parent_relation(kvis::data::Message::PARENT_RELATION_REPLY);
        insert.mutable_message()->set_message_subject("RE: Budget");
        for (const int user : each.recipients)
            insert.add_message_user()->set_message_user_user_id(user);
        const auto reply = call<kvis::data::InsertMessageReply>(30, insert);
        // For a refusal, the state must match and no message may have been added, not even one
        // without recipients.
        if (*each.state != '\0') {
            EXPECT_EQ(reply.sql_diag_rec().sqls(), each.state) << each.what;
            EXPECT_EQ(count("SELECT count(*) FROM messages"), before) << each.what;
            continue;
        }
        EXPECT_EQ(reply.sql_diag_rec().sqlc(), 0) << each.what;
        EXPECT_EQ(reply.return_code(), 1);
        // The successful answer gets exactly one message_users row per recipient: bob and carol.
        EXPECT_EQ(count("SELECT count(*) FROM message_users WHERE message_user_message_id = "
                        + std::to_string(reply.message_id())),
                  "2");
    }
}

} // namespace
