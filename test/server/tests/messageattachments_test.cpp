// The stand-in's recipient inserts, attachments and a user's key to a
// document: only the message's sender adds recipients and attaches his or her
// own documents, duplicates and unknown ids are refused, the sender and the
// recipients list the attachments, and a key is listed only to the document's
// owner and its holder.
#include <string>

#include <gtest/gtest.h>

#include "deletemessagedocumentreply3.pb.h"
#include "deletemessagedocumentrequest3.pb.h"
#include "deletemessageuserreply3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "insertmessagedocumentreply3.pb.h"
#include "insertmessagedocumentrequest3.pb.h"
#include "insertmessageuserreply3.pb.h"
#include "insertmessageuserrequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectmessagedocumentreply3.pb.h"
#include "selectmessagedocumentrequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"

#include "messagetables.h"
#include "recordtables.h"
#include "standinfixture.h"
#include "useraccount.h"

namespace {

// Adds bob and carol beside the fixture's alice and logs all three on. Alice gets one message,
// Plans, with no parent, and alice and bob get one folder and one document each, so every test
// starts with a sender, two possible recipients and documents of two owners.
class StandinMessageAttachmentsTest : public StandinFixture
{
protected:
    void SetUp() override
    {
        // Each password equals the user name, which the logOn calls below rely on; the id returned
        // by addUser goes to m_bobId or m_carolId.
        for (const char* name : {"bob", "carol"}) {
            standin::UserAccount account;
            account.name = name;
            account.password = name;
            account.firstName = name;
            account.lastName = "Tester";
            (std::string(name) == "bob" ? m_bobId : m_carolId) = m_server.addUser(account);
        }
        // Log-ons must come after addUser, since a name without an account is refused.
        m_alice = logOn("alice", "secret");
        m_bob = logOn("bob", "bob");
        m_carol = logOn("carol", "carol");
        m_messageId = standin::MessageTables(m_server.store())
                          .insertMessage(m_aliceId, standin::UserAccount::NullId, "Plans", "<p>Hi</p>");
        standin::RecordTables records(m_server.store());
        const int aliceFolder = records.insertFolder(m_aliceId, standin::UserAccount::NullId, "Home");
        m_aliceDocumentId = records.insertDocument(m_aliceId, aliceFolder, "Budget");
        const int bobFolder = records.insertFolder(m_bobId, standin::UserAccount::NullId, "Home");
        m_bobDocumentId = records.insertDocument(m_bobId, bobFolder, "Diary");
    }

    // Sends with minor opcode 1 under the given session and key and requires major error code 0
    // even for the refused inserts below. Refusals are reported inside the reply, as SQL state or
    // return_code, and never as a frame error. A reply that fails to decrypt or parse counts as a
    // test failure.
    template <class Reply>
    Reply Send(const Logon& logon, int major, const google::protobuf::MessageLite& request)
    {
        const auto frame =
            exchange(wireclient::Request(major, 1, logon.sessionId, request.SerializeAsString(), logon.key));
        EXPECT_EQ(frame.majorErcode(), 0);
        Reply reply;
        EXPECT_TRUE(reply.ParseFromString(open(frame, logon.key)));
        return reply;
    }

    // Opcode 31; field is stored as message_user_field and echoed back in the reply's copy.
    kvis::data::InsertMessageUserReply AddRecipient(const Logon& logon, int messageId, int userId, int field)
    {
        kvis::data::InsertMessageUserRequest insert;
        insert.mutable_message()->set_message_user_message_id(messageId);
        insert.mutable_message()->set_message_user_user_id(userId);
        insert.mutable_message()->set_message_user_field(field);
        return Send<kvis::data::InsertMessageUserReply>(logon, 31, insert);
    }

    kvis::data::InsertMessageDocumentReply Attach(const Logon& logon, int messageId, int documentId)
    {
        kvis::data::InsertMessageDocumentRequest insert;
        insert.mutable_message_document()->set_message_document_message_id(messageId);
        insert.mutable_message_document()->set_message_document_document_id(documentId);
        return Send<kvis::data::InsertMessageDocumentReply>(logon, 28, insert);
    }

    // Opcode 44 for m_messageId, counting only what this user may see: a user with no right to the
    // message gets an empty list, not an error.
    int Attachments(const Logon& logon)
    {
        kvis::data::SelectMessageDocumentRequest select;
        select.set_message_document_message_id(m_messageId);
        return Send<kvis::data::SelectMessageDocumentReply>(logon, 44, select).message_document_size();
    }

    // The ids stay 0 until SetUp fills them.
    int m_bobId = 0;
    int m_carolId = 0;
    int m_messageId = 0;
    int m_aliceDocumentId = 0;
    int m_bobDocumentId = 0;
    Logon m_alice;
    Logon m_bob;
    Logon m_carol;
};

TEST_F(StandinMessageAttachmentsTest, OnlyTheSenderAddsEachRecipientOnce)
{
    const auto added = AddRecipient(m_alice, m_messageId, m_bobId, 1);
    EXPECT_EQ(added.sql_diag_rec().sqlc(), 0);
    // Success shows as sqlc 0 together with a non-zero return_code.
    EXPECT_NE(added.return_code(), 0);
    // The copy comes back with the message's fields.
    EXPECT_EQ(added.message_user_message().message_subject(), "Plans");
    EXPECT_EQ(added.message_user_message().message_user_field(), 1);
    // Adding bob again breaks uniqueness (SQL state 23505). An unknown user, an unknown message
    // and a non-sender adding recipients are all refused alike with the foreign-key state 23503.
    EXPECT_EQ(AddRecipient(m_alice, m_messageId, m_bobId, 0).sql_diag_rec().sqls(), "23505");
    EXPECT_EQ(AddRecipient(m_alice, m_messageId, 9999, 0).sql_diag_rec().sqls(), "23503");
    EXPECT_EQ(AddRecipient(m_bob, m_messageId, m_carolId, 0).sql_diag_rec().sqls(), "23503");
    EXPECT_EQ(AddRecipient(m_alice, 9999, m_carolId, 0).sql_diag_rec().sqls(), "23503");

    // Every field at once, for the key check.
    EXPECT_EQ(AddRecipient(m_alice, m_messageId, m_carolId, 2).return_code(), 1);
    kvis::data::SelectMessageUserRequest every;
    every.set_message_user_message_id(m_messageId);
    const auto listed = Send<kvis::data::SelectMessageUserReply>(m_alice, 47, every);
    // Opcode 47 with only the message id lists every copy of alice's message: bob's first and
    // carol's second, in the order they were added.
    ASSERT_EQ(listed.message_size(), 2);
    EXPECT_EQ(listed.message(0).message_recipient().user_id(), m_bobId);
    EXPECT_EQ(listed.message(1).message_recipient().user_id(), m_carolId);

    // A recipient deletes his own copy only; the sender any.
    kvis::data::DeleteMessageUserRequest remove;
    remove.set_message_user_message_id(m_messageId);
    remove.set_message_user_user_id(m_carolId);
    // Bob asking to delete carol's copy removes nothing and returns 0; carol deleting her own copy
    // and alice deleting bob's each return 1.
    EXPECT_EQ(Send<kvis::data::DeleteMessageUserReply>(m_bob, 16, remove).return_code(), 0);
    EXPECT_EQ(Send<kvis::data::DeleteMessageUserReply>(m_carol, 16, remove).return_code(), 1);
    remove.set_message_user_user_id(m_bobId);
    EXPECT_EQ(Send<kvis::data::DeleteMessageUserReply>(m_alice, 16, remove).return_code(), 1);
}

TEST_F(StandinMessageAttachmentsTest, TheSenderAttachesOwnDocumentsOnceAndRecipientsListThem)
{
    // Return code 1 marks the added row. Attaching the same document again gives 23505, while a
    // document of another owner, bob as a non-sender and an unknown document id all give 23503.
    EXPECT_EQ(Attach(m_alice, m_messageId, m_aliceDocumentId).return_code(), 1);
    EXPECT_EQ(Attach(m_alice, m_messageId, m_aliceDocumentId).sql_diag_rec().sqls(), "23505");
    EXPECT_EQ(Attach(m_alice, m_messageId, m_bobDocumentId).sql_diag_rec().sqls(), "23503");
    EXPECT_EQ(Attach(m_bob, m_messageId, m_bobDocumentId).sql_diag_rec().sqls(), "23503");
    EXPECT_EQ(Attach(m_alice, m_messageId, 9999).sql_diag_rec().sqls(), "23503");

    kvis::data::SelectMessageDocumentRequest select;
    select.set_message_document_message_id(m_messageId);
    const auto listed = Send<kvis::data::SelectMessageDocumentReply>(m_alice, 44, select);
    ASSERT_EQ(listed.message_document_size(), 1);
    EXPECT_EQ(listed.message_document(0).message_document_document().document_id(), m_aliceDocumentId);
    EXPECT_EQ(listed.message_document(0).message_document_document().document_name(), "Budget");
    // Bob sees them once he is a recipient; carol never.
    EXPECT_EQ(Attachments(m_bob), 0);
    ASSERT_EQ(AddRecipient(m_alice, m_messageId, m_bobId, 0).return_code(), 1);
    EXPECT_EQ(Attachments(m_bob), 1);
    EXPECT_EQ(Attachments(m_carol), 0);

    kvis::data::DeleteMessageDocumentRequest remove;
    remove.set_message_document_message_id(m_messageId);
    remove.set_message_document_document_id(m_aliceDocumentId);
    // Only the sender detaches: bob's attempt returns 0, alice's first returns 1, and her repeat
    // returns 0 because the row is already gone.
    EXPECT_EQ(Send<kvis::data::DeleteMessageDocumentReply>(m_bob, 13, remove).return_code(), 0);
    EXPECT_EQ(Send<kvis::data::DeleteMessageDocumentReply>(m_alice, 13, remove).return_code(), 1);
    EXPECT_EQ(Send<kvis::data::DeleteMessageDocumentReply>(m_alice, 13, remove).return_code(), 0);
    EXPECT_EQ(Attachments(m_alice), 0);
}

TEST_F(StandinMessageAttachmentsTest, AUsersKeyIsListedToTheOwnerAndTheHolderOnly)
{
    // The key row is written straight into document_keys: alice's document, held by bob, owned by
    // alice.
    m_server.query("INSERT INTO document_keys (document_key_document_id, document_key_user_id, document_key_owner_id,"
                   " document_key_creation_date) VALUES ("
                   + std::to_string(m_aliceDocumentId) + ", " + std::to_string(m_bobId) + ", "
                   + std::to_string(m_aliceId) + ", '2025-03-04 05:06:07')");
    kvis::data::SelectDocumentKeyRequest select;
    select.set_document_key_document_id(m_aliceDocumentId);
    select.set_document_key_user_id(m_bobId);
    // Owner and holder both see the one row that names bob as holder.
    for (const Logon* logon : {&m_alice, &m_bob}) {
        const auto keys = Send<kvis::data::SelectDocumentKeyReply>(*logon, 36, select);
        ASSERT_EQ(keys.document_key_size(), 1);
        EXPECT_EQ(keys.document_key(0).document_key_user().user_id(), m_bobId);
        // The holder gets the whole key, to open the document with it; the
        // owner learns who holds one.
        EXPECT_EQ(keys.document_key(0).has_document_key_security_descriptor(), logon == &m_bob);
    }
    // Carol, neither owner nor holder, gets no row; asking for carol's key finds none even for the
    // owner, since only bob's row exists.
    EXPECT_EQ(Send<kvis::data::SelectDocumentKeyReply>(m_carol, 36, select).document_key_size(), 0);
    select.set_document_key_user_id(m_carolId);
    EXPECT_EQ(Send<kvis::data::SelectDocumentKeyReply>(m_alice, 36, select).document_key_size(), 0);
}

} // namespace
