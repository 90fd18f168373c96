// The listings of the document keys and folder keys a user holds inside a
// folder, as the document browser asks for them.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"

#include "hashing.h"
#include "heldkeys.h"
#include "recordtables.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "seed.h"
#include "sqlstate.h"

#include "standinfixture.h"

namespace {

using Names = std::vector<std::string>;

// Bob's home folder with two subfolders and three documents; Bob gives Alice
// keys to some of them and Carol a key to one. Alice is logged on.
class StandinKeyListingTest : public StandinFixture
{
protected:
    StandinKeyListingTest() : m_tables(m_server.store()), m_keys(m_server.store()) {}

    // m_tables and m_keys both wrap the server's store, so every folder, document and key they
    // insert in SetUp is what the requests in the tests read back.
    void SetUp() override
    {
        standin::UserAccount bob;
        bob.name = "bob";
        bob.password = "bob";
        bob.firstName = "Bob";
        bob.lastName = "Baker";
        m_bobId = m_server.addUser(bob);
        // Carol is a copy of Bob's account with only the login name changed, so she shares his
        // password, first name and last name.
        standin::UserAccount carol = bob;
        carol.name = "carol";
        m_carolId = m_server.addUser(carol);

        // Bob's home has no parent (NullId). Plans and Private sit under it and Deeper sits under
        // Plans, so Deeper is a grandchild of home and must not appear when home is listed.
        m_bobHome = m_tables.insertFolder(m_bobId, standin::UserAccount::NullId, "Bob");
        m_bobPlans = m_tables.insertFolder(m_bobId, m_bobHome, "Plans");
        m_bobPrivate = m_tables.insertFolder(m_bobId, m_bobHome, "Private");
        const int deeper = m_tables.insertFolder(m_bobId, m_bobPlans, "Deeper");
        // Memo is the only document given a body, which lets the descriptor test check that a key
        // names its document without carrying that body.
        m_memo = m_tables.insertDocument(m_bobId, m_bobHome, "Memo", "", "<p>secret body</p>");
        const int budget = m_tables.insertDocument(m_bobId, m_bobHome, "Budget");
        const int diary = m_tables.insertDocument(m_bobId, m_bobHome, "Diary");
        const int inPlans = m_tables.insertDocument(m_bobId, m_bobPlans, "Blueprint");

        // toAlice sets only the holder and the owner. Every key except Memo's takes its remaining
        // terms from whatever KeyTerms leaves unset.
        standin::KeyTerms toAlice;
        toAlice.holderId = m_aliceId;
        toAlice.ownerId = m_bobId;
        // memoKey starts as a copy of toAlice and then fills in every term, so the descriptor test
        // can check that each term round-trips through the listing.
        standin::KeyTerms memoKey = toAlice;
        memoKey.description = "for the meeting";
        memoKey.properties = 1;
        memoKey.activeRegion = "Europe/Paris";
        memoKey.activeFrom = "08:00:00";
        memoKey.activeTo = "17:00:00";
        memoKey.permissions = 64;
        memoKey.sessionDuration = 5400;
        memoKey.expirationDate = "2030-01-01 00:00:00";
        memoKey.password = "encoded";
        // Memo is both created and keyed before Budget, and the listing tests expect Memo first.
        m_keys.insertDocumentKey(m_memo, memoKey);
        m_keys.insertDocumentKey(budget, toAlice);
        m_keys.insertDocumentKey(inPlans, toAlice);
        // Alice gets folder keys to Plans and Deeper but not to Private. Listing home therefore
        // shows only Plans, and listing Plans shows only Deeper.
        m_keys.insertFolderKey(m_bobPlans, toAlice);
        m_keys.insertFolderKey(deeper, toAlice);
        // Carol's keys, to Diary in home and to the Private folder, give the listings entries that
        // Alice must never see, whether mixed into her own keys or asked for by name.
        standin::KeyTerms toCarol = toAlice;
        toCarol.holderId = m_carolId;
        m_keys.insertDocumentKey(diary, toCarol);
        m_keys.insertFolderKey(m_bobPrivate, toCarol);

        // Every request goes out under Alice's session. The ASSERT stops the test before any
        // request is sent if the logon produced no key.
        m_logon = logOn("alice", "secret");
        ASSERT_FALSE(m_logon.key.empty());
    }

    // Sends the serialized request under the given major opcode on Alice's session. It expects
    // both frame error codes to be zero, then opens the payload with the session key and parses it
    // as Reply. A failed EXPECT only records the failure, so a default or partial reply is
    // returned and the caller's own checks fail as well.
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

    // Asks for the document keys that holderId holds inside folderId. The server needs both fields
    // set; with only one it answers 0A000, as the last fixture test shows.
    kvis::data::SelectDocumentKeyReply documentKeys(int holderId, int folderId)
    {
        kvis::data::SelectDocumentKeyRequest request;
        request.set_document_key_user_id(holderId);
        request.set_document_folder_id(folderId);
        return list<kvis::data::SelectDocumentKeyReply>(36, request);
    }

    // Asks for the folder keys that holderId holds on folders whose parent is parentId. It has the
    // same two-field requirement as documentKeys.
    kvis::data::SelectFolderKeyReply folderKeys(int holderId, int parentId)
    {
        kvis::data::SelectFolderKeyRequest request;
        request.set_folder_key_user_id(holderId);
        request.set_folder_parent_id(parentId);
        return list<kvis::data::SelectFolderKeyReply>(39, request);
    }

    // Reduces a reply to document names in reply order, so comparing the result with a Names list
    // checks both which keys came back and their order.
    static Names Of(const kvis::data::SelectDocumentKeyReply& reply)
    {
        Names names;
        for (const auto& key : reply.document_key())
            names.push_back(key.document_key_document().document_name());
        return names;
    }

    static Names Of(const kvis::data::SelectFolderKeyReply& reply)
    {
        Names names;
        for (const auto& key : reply.folder_key())
            names.push_back(key.folder_key_folder().folder_name());
        return names;
    }

    standin::RecordTables m_tables;
    standin::HeldKeys m_keys;
    Logon m_logon;
    int m_bobId = 0;
    int m_carolId = 0;
    int m_bobHome = 0;
    int m_bobPlans = 0;
    int m_bobPrivate = 0;
    int m_memo = 0;
};

TEST_F(StandinKeyListingTest, OnlyTheHoldersOwnKeysInsideTheFolderAreListed)
{
    const struct
    {
        const char* what;
        bool alice;
        int folder;
        Names documents;
        Names folders;
    } cases[] = {
        {"Bob's home folder", true, m_bobHome, {"Memo", "Budget"}, {"Plans"}},
        {"a subfolder", true, m_bobPlans, {"Blueprint"}, {"Deeper"}},
        {"a folder with nothing given", true, m_bobPrivate, {}, {}},
        // Another holder's keys are not Alice's to see.
        {"Carol's keys asked for by Alice", false, m_bobHome, {}, {}},
    };
    for (const auto& c : cases) {
        // When alice is false the request names Carol as the holder while Alice is still logged
        // on. The fourth case expects nothing, although Carol holds Diary in home, so the server
        // does not serve another holder's keys to the session user.
        const int holder = c.alice ? m_aliceId : m_carolId;
        const auto documents = documentKeys(holder, c.folder);
        // Even the refused-by-holder case reports sqlc 0: it returns an empty list, not an error.
        EXPECT_EQ(documents.sql_diag_rec().sqlc(), 0) << c.what;
        EXPECT_EQ(Of(documents), c.documents) << c.what;
        const auto folders = folderKeys(holder, c.folder);
        EXPECT_EQ(folders.sql_diag_rec().sqlc(), 0) << c.what;
        EXPECT_EQ(Of(folders), c.folders) << c.what;
    }
}

TEST_F(StandinKeyListingTest, AKeyComesWithItsDocumentHolderOwnerAndWholeDescriptor)
{
    const auto reply = documentKeys(m_aliceId, m_bobHome);
    // Exactly two keys are expected, Memo's and Budget's. Diary's key in the same folder belongs
    // to Carol.
    ASSERT_EQ(reply.document_key_size(), 2);
    const kvis::data::DocumentKey& key = reply.document_key(0);
    EXPECT_EQ(key.document_key_document().document_id(), m_memo);
    EXPECT_EQ(key.document_key_document().document_name(), "Memo");
    // The key names the document; it does not hand out its body.
    EXPECT_FALSE(key.document_key_document().has_document_body());
    EXPECT_EQ(key.document_key_user().user_id(), m_aliceId);
    EXPECT_EQ(key.document_key_owner().user_id(), m_bobId);
    EXPECT_EQ(key.document_key_owner().user_last_name(), "Baker");
    // Both the holder and the owner record omit the login name and carry an empty password, so
    // user identities come back without credentials.
    for (const auto* user : {&key.document_key_user(), &key.document_key_owner()}) {
        EXPECT_FALSE(user->has_user_name());
        EXPECT_TRUE(user->user_security_descriptor().password().empty());
    }
    EXPECT_EQ(key.document_key_description(), "for the meeting");
    EXPECT_EQ(key.document_key_properties(), 1);
    // Memo's key was given no revision, so it carries the same far-future value the store uses for
    // open-ended times.
    EXPECT_EQ(key.document_key_document_revision(), "9999-12-31 00:00:00");
    const auto& descriptor = key.document_key_security_descriptor();
    // memoKey sets no active mask, so this is the value a key gets without one. 1048575 equals
    // 0xFFFFF, the full twenty-bit mask the seed test starts from.
    EXPECT_EQ(descriptor.active(), 1048575);
    EXPECT_EQ(descriptor.active_region(), "Europe/Paris");
    EXPECT_EQ(descriptor.active_from(), "08:00:00");
    EXPECT_EQ(descriptor.active_to(), "17:00:00");
    EXPECT_EQ(descriptor.permissions(), 64);
    EXPECT_EQ(descriptor.session_duration(), 5400);
    EXPECT_EQ(descriptor.expiration_date(), "2030-01-01 00:00:00");
    EXPECT_EQ(descriptor.password(), "encoded");
    // 7 is the length of "encoded", the password memoKey was given.
    EXPECT_EQ(key.document_key_security_descriptor_password_length(), 7);

    const auto folders = folderKeys(m_aliceId, m_bobHome);
    ASSERT_EQ(folders.folder_key_size(), 1);
    const kvis::data::FolderKey& folderKey = folders.folder_key(0);
    EXPECT_EQ(folderKey.folder_key_folder().folder_id(), m_bobPlans);
    EXPECT_EQ(folderKey.folder_key_owner().user_id(), m_bobId);
    EXPECT_EQ(folderKey.folder_key_user().user_id(), m_aliceId);
    // toAlice sets no permissions, yet the Plans key reports 65. Compare this with the 64 that
    // Memo's key was given explicitly.
    EXPECT_EQ(folderKey.folder_key_security_descriptor().permissions(), 65);
    EXPECT_EQ(folderKey.folder_key_security_descriptor().expiration_date(), "9999-12-31 00:00:00");
}

TEST_F(StandinKeyListingTest, ASelectionWithoutBothFieldsIsNotServed)
{
    // Each request sets only one of its two selecting fields: holderOnly has no folder id and
    // parentOnly has no holder id.
    kvis::data::SelectDocumentKeyRequest holderOnly;
    holderOnly.set_document_key_user_id(m_aliceId);
    kvis::data::SelectFolderKeyRequest parentOnly;
    parentOnly.set_folder_parent_id(m_bobHome);
    const auto documents = list<kvis::data::SelectDocumentKeyReply>(36, holderOnly);
    // 0A000 is the standard SQLSTATE "feature not supported". It is checked once as the
    // five-character string and once in the packed integer form produced by Pack.
    EXPECT_EQ(documents.sql_diag_rec().sqls(), "0A000");
    EXPECT_EQ(documents.document_key_size(), 0);
    const auto folders = list<kvis::data::SelectFolderKeyReply>(39, parentOnly);
    EXPECT_EQ(folders.sql_diag_rec().sqlc(), standin::sqlstate::Pack("0A000"));
    EXPECT_EQ(folders.folder_key_size(), 0);
}

TEST(StandinSeedTest, AdaGivesTheDemoUserKeysInEveryCondition)
{
    // A Monday in June in Paris.
    testing_support::ScopedClock clock("2026-06-15 10:00:00");
    // The scoped clock and zone hold for the whole test, so the seeding and the listings below run
    // at that fixed moment and in that zone.
    testing_support::ScopedTimeZone zone("Europe/Paris");
    standin::StandinServer server;
    const int demoId = standin::seed::Demo(server);
    // Ada is looked up by the hash of her user name, because that is the key findUserByName takes.
    const int adaId = server.store().findUserByName(HashUserName("ada"))->user_id();
    const int adaHome = server.store().findUser(adaId)->user_folder_id();
    standin::HeldKeys keys(server.store());

    Names documents;
    std::map<std::string, int> active;
    // Keys are read directly through HeldKeys rather than by request. Every one Demo gives in
    // Ada's home must be owned by Ada.
    for (const auto& key : keys.documentKeysInFolder(demoId, adaHome)) {
        EXPECT_EQ(key.document_key_owner().user_id(), adaId);
        documents.push_back(key.document_key_document().document_name());
        // The map is keyed by document name. Looking up a name that never arrived would insert 0,
        // so the name list check above guards the mask checks below.
        active[documents.back()] = key.document_key_security_descriptor().active();
    }
    EXPECT_EQ(documents, (Names{"Engine notes", "Loose leaf", "Old table", "Night shift log", "Index card", "Sketch",
                                "Cipher notes", "Withdrawn draft", "Seasonal notes", "Rota"}));
    // Off as a whole; on in every month but June; on every day but Monday.
    EXPECT_EQ(active["Withdrawn draft"], 0xFFFFE);
    EXPECT_EQ(active["Seasonal notes"], 0xFFFFF & ~(1 << 6));
    EXPECT_EQ(active["Rota"], 0xFFFFF & ~(1 << 14));
    EXPECT_EQ(active["Sketch"], 0xFFFFF);
    Names folders;
    for (const auto& key : keys.folderKeysInFolder(demoId, adaHome))
        folders.push_back(key.folder_key_folder().folder_name());
    EXPECT_EQ(folders, (Names{"Papers", "Drafts"}));
    // Ada holds none of her own.
    EXPECT_TRUE(keys.documentKeysInFolder(adaId, adaHome).empty());
}

} // namespace
