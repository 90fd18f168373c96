// The stand-in's document and folder keys: only the owner changes them, one
// key per user, listings by document, folder and holder, and the switch that
// refuses the next change.
#include <string>

#include <gtest/gtest.h>

#include "deletedocumentkeyreply3.pb.h"
#include "deletedocumentkeyrequest3.pb.h"
#include "deletefolderkeyrequest3.pb.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertfolderkeyreply3.pb.h"
#include "insertfolderkeyrequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"

#include "recordtables.h"
#include "sqlstate.h"

#include "standinfixture.h"

namespace {

// Alice owns a home folder holding the document Plan, Bob owns nothing, and both are logged on so
// every change can be tried by the owner and by another user.
class StandinKeysTest : public StandinFixture
{
protected:
    void SetUp() override
    {
        standin::UserAccount bob;
        bob.name = "bob";
        bob.password = "bob";
        bob.firstName = "Bob";
        bob.lastName = "Baker";
        m_bobId = m_server.addUser(bob);
        standin::RecordTables tables(m_server.store());
        m_home = tables.insertFolder(m_aliceId, standin::UserAccount::NullId, "Alice");
        m_document = tables.insertDocument(m_aliceId, m_home, "Plan");
        m_alice = logOn("alice", "secret");
        m_bob = logOn("bob", "bob");
    }

    // Builds a minimal key to Plan for userId with permissions 3 and no owner set. Whether an
    // insert succeeds then depends only on the session that sends it.
    kvis::data::DocumentKey Key(int userId) const
    {
        kvis::data::DocumentKey key;
        key.mutable_document_key_document()->set_document_id(m_document);
        key.mutable_document_key_user()->set_user_id(userId);
        key.mutable_document_key_security_descriptor()->set_permissions(3);
        return key;
    }

    // Builds its own wire request so the tests can choose the minor code, defaulting to 1. It
    // checks only the major error code and then opens and parses the payload with that logon's
    // key.
    template <class Reply>
    Reply Send(const Logon& logon, int major, const google::protobuf::MessageLite& request, int minor = 1)
    {
        const auto frame = exchange(wireclient::Request(major, minor, logon.sessionId, request.SerializeAsString(),
                                                        logon.key));
        EXPECT_EQ(frame.majorErcode(), 0);
        Reply reply;
        EXPECT_TRUE(reply.ParseFromString(open(frame, logon.key)));
        return reply;
    }

    // Wraps a document key in an insert request and sends it under major opcode 21.
    kvis::data::InsertDocumentKeyReply Insert(const Logon& logon, const kvis::data::DocumentKey& key)
    {
        kvis::data::InsertDocumentKeyRequest insert;
        *insert.mutable_document_key() = key;
        return Send<kvis::data::InsertDocumentKeyReply>(logon, 21, insert);
    }

    int m_bobId = 0;
    int m_home = 0;
    int m_document = 0;
    Logon m_alice;
    Logon m_bob;
};

TEST_F(StandinKeysTest, OnlyTheOwnerGivesOneKeyPerUser)
{
    // return_code is 1 when the change took effect and 0 when it did not, with the reason given in
    // sql_diag_rec.
    EXPECT_EQ(Insert(m_alice, Key(m_bobId)).return_code(), 1);

    const auto second = Insert(m_alice, Key(m_bobId));
    EXPECT_EQ(second.return_code(), 0);
    // 23505 is the SQLSTATE for a unique violation: a second key for the same user on the same
    // document is refused.
    EXPECT_EQ(second.sql_diag_rec().sqlc(), standin::sqlstate::Pack("23505"));

    const auto foreign = Insert(m_bob, Key(m_aliceId));
    EXPECT_EQ(foreign.return_code(), 0);
    // Bob does not own Plan, so his insert gets 42501, insufficient privilege.
    EXPECT_EQ(foreign.sql_diag_rec().sqls(), "42501");

    kvis::data::DocumentKey missing = Key(m_bobId);
    missing.mutable_document_key_document()->set_document_id(m_document + 100);
    // Adding 100 to the id names no document, which gives 23503, a foreign-key violation.
    EXPECT_EQ(Insert(m_alice, missing).sql_diag_rec().sqls(), "23503");
}

TEST_F(StandinKeysTest, KeyringAndHolderListingsCarryTheNames)
{
    ASSERT_EQ(Insert(m_alice, Key(m_bobId)).return_code(), 1);

    kvis::data::SelectDocumentKeyRequest keyring;
    keyring.set_document_key_document_id(m_document);
    // Minor -34 with a document id lists the keys on that document. Bob gets nothing back for the
    // same request because Plan is not his.
    const auto owned = Send<kvis::data::SelectDocumentKeyReply>(m_alice, 36, keyring, -34);
    ASSERT_EQ(owned.document_key_size(), 1);
    EXPECT_EQ(owned.document_key(0).document_key_user().user_last_name(), "Baker");
    EXPECT_EQ(owned.document_key(0).document_key_document().document_name(), "Plan");
    EXPECT_EQ(owned.document_key(0).document_key_document_revision(), "9999-12-31 00:00:00");
    // Another user's document lists nothing.
    EXPECT_EQ(Send<kvis::data::SelectDocumentKeyReply>(m_bob, 36, keyring, -34).document_key_size(), 0);

    kvis::data::SelectDocumentKeyRequest held;
    held.set_document_key_user_id(m_bobId);
    // Minor -27 with a holder id lists the keys that user holds. Alice asking for Bob's held keys
    // gets an empty list.
    const auto mine = Send<kvis::data::SelectDocumentKeyReply>(m_bob, 36, held, -27);
    ASSERT_EQ(mine.document_key_size(), 1);
    EXPECT_EQ(mine.document_key(0).document_key_owner().user_first_name(), "Alice");
    EXPECT_EQ(Send<kvis::data::SelectDocumentKeyReply>(m_alice, 36, held, -27).document_key_size(), 0);
}

TEST_F(StandinKeysTest, UpdatesAndDeletesAreTheOwnersAndTheSwitchRefusesOnce)
{
    ASSERT_EQ(Insert(m_alice, Key(m_bobId)).return_code(), 1);
    kvis::data::UpdateDocumentKeyRequest update;
    *update.mutable_document_key() = Key(m_bobId);
    update.mutable_document_key()->mutable_document_key_security_descriptor()->set_permissions(1);

    // Bob holds the key but does not own it, so his update is refused.
    EXPECT_EQ(Send<kvis::data::UpdateDocumentKeyReply>(m_bob, 52, update).return_code(), 0);
    standin::FaultSwitches faults;
    // Arming the switch for opcode 52 makes the next change under that opcode fail with a nonzero
    // sqlc. The server then resets the switch to 0, so the identical update that follows succeeds.
    faults.refuseNextChangeOf = 52;
    m_server.setFaults(faults);
    const auto refused = Send<kvis::data::UpdateDocumentKeyReply>(m_alice, 52, update);
    EXPECT_EQ(refused.return_code(), 0);
    EXPECT_NE(refused.sql_diag_rec().sqlc(), 0);
    EXPECT_EQ(m_server.faults().refuseNextChangeOf, 0);
    EXPECT_EQ(Send<kvis::data::UpdateDocumentKeyReply>(m_alice, 52, update).return_code(), 1);
    // The stored permissions changed from 3 to 1, confirmed by reading the table directly.
    EXPECT_EQ(m_server.query("SELECT permissions FROM document_keys").front().front(), "1");

    kvis::data::DeleteDocumentKeyRequest deletion;
    deletion.set_document_key_document_id(m_document);
    deletion.set_document_key_user_id(m_bobId);
    // Bob's delete is refused. Alice's first delete succeeds, and her second returns 0 because the
    // key is already gone.
    EXPECT_EQ(Send<kvis::data::DeleteDocumentKeyReply>(m_bob, 6, deletion).return_code(), 0);
    EXPECT_EQ(Send<kvis::data::DeleteDocumentKeyReply>(m_alice, 6, deletion).return_code(), 1);
    EXPECT_EQ(Send<kvis::data::DeleteDocumentKeyReply>(m_alice, 6, deletion).return_code(), 0);
}

TEST_F(StandinKeysTest, FolderKeysFollowTheSameRules)
{
    kvis::data::InsertFolderKeyRequest insert;
    insert.mutable_folder_key()->mutable_folder_key_folder()->set_folder_id(m_home);
    insert.mutable_folder_key()->mutable_folder_key_user()->set_user_id(m_bobId);
    EXPECT_EQ(Send<kvis::data::InsertFolderKeyReply>(m_alice, 24, insert).return_code(), 1);
    // Folder keys also allow only one per user: the repeat insert gets 23505.
    EXPECT_EQ(Send<kvis::data::InsertFolderKeyReply>(m_alice, 24, insert).sql_diag_rec().sqls(), "23505");

    kvis::data::SelectFolderKeyRequest held;
    held.set_folder_key_user_id(m_bobId);
    // Minor -28 with a holder id lists held folder keys. The folder's name, "Alice", comes back
    // with the key.
    const auto mine = Send<kvis::data::SelectFolderKeyReply>(m_bob, 39, held, -28);
    ASSERT_EQ(mine.folder_key_size(), 1);
    EXPECT_EQ(mine.folder_key(0).folder_key_folder().folder_name(), "Alice");

    // The delete reply has the status shape.
    kvis::data::DeleteFolderKeyRequest deletion;
    deletion.set_folder_key_folder_id(m_home);
    deletion.set_folder_key_user_id(m_bobId);
    // The folder-key delete reply is parsed as a DeleteDocumentKeyReply because both replies have
    // the same status shape.
    EXPECT_EQ(Send<kvis::data::DeleteDocumentKeyReply>(m_bob, 9, deletion).return_code(), 0);
    EXPECT_EQ(Send<kvis::data::DeleteDocumentKeyReply>(m_alice, 9, deletion).return_code(), 1);
}

} // namespace
