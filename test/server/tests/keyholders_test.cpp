// The key holders of a document or folder (36, 39) and the revision history
// of a document (37 by document_id).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"

#include "documentrevisions.h"
#include "encodedpassword.h"
#include "hashing.h"
#include "heldkeys.h"
#include "recordtables.h"
#include "seed.h"

#include "standinfixture.h"

namespace {

using Ids = std::vector<int>;

// Alice owns a document and a folder that Bob and Carol hold keys to; Bob
// owns a document of his own that Carol holds a key to. Alice is logged on.
class StandinKeyHoldersTest : public StandinFixture
{
protected:
    // m_tables writes into the server's store directly, as in the other fixtures.
    StandinKeyHoldersTest() : m_tables(m_server.store()) {}

    void SetUp() override
    {
        // Account fills the name, password and both name fields from one string.
        m_bobId = m_server.addUser(Account("bob"));
        m_carolId = m_server.addUser(Account("carol"));
        const int aliceHome = m_tables.insertFolder(m_aliceId, standin::UserAccount::NullId, "Alice");
        const int bobHome = m_tables.insertFolder(m_bobId, standin::UserAccount::NullId, "Bob");
        m_aliceFolder = m_tables.insertFolder(m_aliceId, aliceHome, "Shared");
        m_aliceDocument = m_tables.insertDocument(m_aliceId, aliceHome, "Plan", "", "<p>now</p>");
        m_bobDocument = m_tables.insertDocument(m_bobId, bobHome, "Secret");
        standin::HeldKeys keys(m_server.store());
        // Holders are inserted in this order, and the first test expects the owner's document to
        // list them in the same order.
        keys.insertDocumentKey(m_aliceDocument, Terms(m_carolId, m_aliceId));
        keys.insertDocumentKey(m_aliceDocument, Terms(m_bobId, m_aliceId));
        keys.insertDocumentKey(m_bobDocument, Terms(m_carolId, m_bobId));
        keys.insertFolderKey(m_aliceFolder, Terms(m_bobId, m_aliceId));
        m_logon = logOn("alice", "secret");
        ASSERT_FALSE(m_logon.key.empty());
    }

    static standin::KeyTerms Terms(int holderId, int ownerId)
    {
        // Only the holder and owner are set; the other KeyTerms fields keep their defaults.
        standin::KeyTerms terms;
        terms.holderId = holderId;
        terms.ownerId = ownerId;
        return terms;
    }

    static standin::UserAccount Account(const std::string& name)
    {
        standin::UserAccount account;
        account.name = name;
        account.password = name;
        account.firstName = name;
        account.lastName = name;
        return account;
    }

    // Like a plain send, but it also requires the minor error code to be zero; refusals are read
    // from the reply's sql_diag_rec.
    template <class Reply>
    Reply list(int majorOpcode, const google::protobuf::MessageLite& request)
    {
        const auto frame = this->request(m_logon, majorOpcode, request.SerializeAsString());
        EXPECT_EQ(frame.majorErcode(), 0);
        EXPECT_EQ(frame.minorErcode(), 0);
        Reply reply;
        EXPECT_TRUE(reply.ParseFromString(open(frame, m_logon.key)));
        return reply;
    }

    standin::RecordTables m_tables;
    Logon m_logon;
    int m_bobId = 0, m_carolId = 0, m_aliceFolder = 0, m_aliceDocument = 0, m_bobDocument = 0;
};

// Holders are listed only to the owner. Another user's document and an id that exists nowhere both
// give an empty list with sqlc 0, not an error, so the two cannot be told apart.
TEST_F(StandinKeyHoldersTest, OnlyTheOwnerLearnsWhoHoldsAKeyToADocumentOrFolder)
{
    struct Case
    {
        const char* what;
        int documentId;
        Ids holders;
    };
    for (const Case& c : std::vector<Case>{{"own document", m_aliceDocument, {m_carolId, m_bobId}},
                                           {"another user's document", m_bobDocument, {}},
                                           {"no such document", 4242, {}}}) {
        kvis::data::SelectDocumentKeyRequest request;
        request.set_document_key_document_id(c.documentId);
        const auto reply = list<kvis::data::SelectDocumentKeyReply>(36, request);
        EXPECT_EQ(reply.sql_diag_rec().sqlc(), 0) << c.what;
        Ids holders;
        for (const auto& key : reply.document_key())
            holders.push_back(key.document_key_user().user_id());
        EXPECT_EQ(holders, c.holders) << c.what;
    }

    // The second entry is a folder id that does not exist, which must also give an empty list.
    for (const auto& [folderId, expected] : std::vector<std::pair<int, Ids>>{{m_aliceFolder, {m_bobId}}, {999, {}}}) {
        kvis::data::SelectFolderKeyRequest request;
        request.set_folder_key_folder_id(folderId);
        const auto reply = list<kvis::data::SelectFolderKeyReply>(39, request);
        Ids holders;
        for (const auto& key : reply.folder_key())
            holders.push_back(key.folder_key_user().user_id());
        EXPECT_EQ(holders, expected);
    }

}

// Adding a folder id next to the document id, or selecting folder keys by parent, is refused with
// SQLSTATE 0A000 (feature not supported), reported as text in sqls, and no rows come back.
TEST_F(StandinKeyHoldersTest, OtherKeySelectorsAreRefused)
{
    kvis::data::SelectDocumentKeyRequest byFolder;
    byFolder.set_document_key_document_id(m_aliceDocument);
    byFolder.set_document_folder_id(m_aliceFolder);
    const auto documentReply = list<kvis::data::SelectDocumentKeyReply>(36, byFolder);
    EXPECT_EQ(documentReply.sql_diag_rec().sqls(), "0A000");
    EXPECT_EQ(documentReply.document_key_size(), 0);

    kvis::data::SelectFolderKeyRequest byParent;
    byParent.set_folder_parent_id(m_aliceFolder);
    EXPECT_EQ(list<kvis::data::SelectFolderKeyReply>(39, byParent).sql_diag_rec().sqls(), "0A000");
}

TEST_F(StandinKeyHoldersTest, TheRevisionHistoryListsEveryOwnRevisionNewestFirst)
{
    auto& store = m_server.store();
    // Two closed revisions are inserted for the owner's document, the second starting where the
    // first ends.
    standin::operations::InsertDocumentRevision(store, m_aliceDocument, "<p>first</p>", "2024-01-01 10:00:00",
                                                "2024-06-01 10:00:00");
    standin::operations::InsertDocumentRevision(store, m_aliceDocument, "<p>second</p>", "2024-06-01 10:00:00",
                                                "2025-03-04 05:06:07");
    struct Case
    {
        const char* what;
        int documentId;
        std::string from, to;
        std::vector<std::string> starts;
    };
    // The current row's start is set when the document is inserted, not by this test, so it is
    // read back to build the expected list.
    const std::string current = m_server.query("SELECT sys_period_from FROM documents WHERE document_id = "
                                               + std::to_string(m_aliceDocument))[0][0];
    // The wide range returns the current row followed by both revisions, newest first. The narrow
    // range lies inside the first revision's period and matches neither of its bounds, yet returns
    // that revision, so periods that overlap the range are listed. Another user's document gives
    // nothing, with sqlc 0.
    for (const Case& c : std::vector<Case>{
             {"whole history", m_aliceDocument, "1400-01-01 00:00:00", "9999-12-31 00:00:00",
              {current, "2024-06-01 10:00:00", "2024-01-01 10:00:00"}},
             {"one period", m_aliceDocument, "2024-02-01 00:00:00", "2024-03-01 00:00:00", {"2024-01-01 10:00:00"}},
             {"another user's document", m_bobDocument, "1400-01-01 00:00:00", "9999-12-31 00:00:00", {}}}) {
        kvis::data::SelectDocumentRequest request;
        request.set_document_id(c.documentId);
        request.mutable_sys_period()->set_from(c.from);
        request.mutable_sys_period()->set_to(c.to);
        const auto reply = list<kvis::data::SelectDocumentReply>(37, request);
        EXPECT_EQ(reply.sql_diag_rec().sqlc(), 0) << c.what;
        std::vector<std::string> starts;
        for (const auto& document : reply.document())
            starts.push_back(document.sys_period().from());
        EXPECT_EQ(starts, c.starts) << c.what;
    }
}

TEST(StandinSeedTest, TheDemoDataHasRevisionsAndKeysHeldByAda)
{
    // A server of its own, outside the fixture, so that seed::Demo alone decides the data.
    standin::StandinServer server;
    standin::seed::Demo(server);
    // Earlier revisions of current documents; the deleted draft's are its own.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM document_revisions"
                           " WHERE document_id IN (SELECT document_id FROM documents)")[0][0],
              "2");
    // Lists each document whose key is held by the seeded user filtered on here, with whether that
    // key's password is non-empty; the boolean comes back as the text "1" or "0".
    const auto holders = server.query(
        "SELECT d.document_name, k.password <> '' FROM document_keys k"
        " JOIN users u ON u.user_id = k.document_key_user_id JOIN documents d ON d.document_id = k.document_key_document_id"
        " WHERE u.user_first_name = 'Ada' ORDER BY d.document_name");
    EXPECT_EQ(holders, (std::vector<std::vector<std::string>>{{"Quarterly report", "1"}, {"Welcome", "0"}}));
    const auto passcode = server.query("SELECT k.password FROM document_keys k JOIN documents d"
                                       " ON d.document_id = k.document_key_document_id"
                                       " WHERE d.document_name = 'Quarterly report'");
    ASSERT_EQ(passcode.size(), 1u);
    // The protected key's stored value must match HashPassword of the expected passcode when
    // checked with DecodePassword.
    EXPECT_TRUE(DecodePassword(HashPassword("2468"), passcode[0][0]));
    // The same user must hold exactly one folder key.
    EXPECT_EQ(server.query("SELECT f.folder_name FROM folder_keys k JOIN folders f ON f.folder_id = k.folder_key_folder_id"
                           " JOIN users u ON u.user_id = k.folder_key_user_id WHERE u.user_first_name = 'Ada'"),
              (std::vector<std::vector<std::string>>{{"Reports"}}));
}

} // namespace
