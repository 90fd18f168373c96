// The listings of folders, documents, group keys, user groups and users.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "selectgroupkeyreply3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserreply3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"

#include "hashing.h"
#include "recordtables.h"
#include "seed.h"
#include "sqlstate.h"

#include "standinfixture.h"

namespace {

using Ids = std::vector<int>;

// Alice and Bob, each with a folder tree; groups, keys and user groups around
// them. Alice is logged on.
class StandinListingTest : public StandinFixture
{
protected:
    // m_tables wraps the server's store, so the records inserted in SetUp are what the listing
    // requests read.
    StandinListingTest() : m_tables(m_server.store()) {}

    // Team groups Alice, Bob and Carol, while Dave is in Others. Alice holds a key only to Team
    // and Bob only to Others. Alice owns Friends (Bob, Alice, Dave) and the empty Club; Bob owns
    // Bob's (Carol).
    void SetUp() override
    {
        m_bobId = m_server.addUser(Account("bob", "Bob", "Baker"));
        m_carolId = m_server.addUser(Account("carol", "Carol", "Cole"));
        m_daveId = m_server.addUser(Account("dave", "Dave", "Dunn"));

        m_aliceHome = m_tables.insertFolder(m_aliceId, standin::UserAccount::NullId, "Alice");
        m_aliceLetters = m_tables.insertFolder(m_aliceId, m_aliceHome, "Letters");
        m_aliceDrafts = m_tables.insertFolder(m_aliceId, m_aliceHome, "Drafts");
        m_bobHome = m_tables.insertFolder(m_bobId, standin::UserAccount::NullId, "Bob");
        m_bobSub = m_tables.insertFolder(m_bobId, m_bobHome, "Private");
        // Only One gets a description and a body, which the record check reads back.
        m_letterOne = m_tables.insertDocument(m_aliceId, m_aliceLetters, "One", "first", "<p>1</p>");
        m_letterTwo = m_tables.insertDocument(m_aliceId, m_aliceLetters, "Two");
        m_letterThree = m_tables.insertDocument(m_aliceId, m_aliceLetters, "Three");
        m_bobDocument = m_tables.insertDocument(m_bobId, m_bobHome, "Secret");

        m_team = m_tables.insertGroup("Team");
        m_others = m_tables.insertGroup("Others");
        m_tables.setUserGroup(m_aliceId, m_team);
        m_tables.setUserGroup(m_bobId, m_team);
        m_tables.setUserGroup(m_carolId, m_team);
        m_tables.setUserGroup(m_daveId, m_others);
        // These group keys decide the user listings: Alice can list Team's users but not those of
        // Others, whose key is Bob's.
        m_tables.insertGroupKey(m_team, m_aliceId, "alice's key");
        m_tables.insertGroupKey(m_others, m_bobId);

        m_friends = m_tables.insertUserGroup(m_aliceId, "Friends");
        m_club = m_tables.insertUserGroup(m_aliceId, "Club");
        m_bobsGroup = m_tables.insertUserGroup(m_bobId, "Bob's");
        // Members are added in the order Bob, Alice, Dave, and the member test expects that same
        // order.
        m_tables.insertUserGroupUser(m_friends, m_bobId);
        m_tables.insertUserGroupUser(m_friends, m_aliceId);
        m_tables.insertUserGroupUser(m_friends, m_daveId);
        m_tables.insertUserGroupUser(m_bobsGroup, m_carolId);

        m_logon = logOn("alice", "secret");
        ASSERT_FALSE(m_logon.key.empty());
    }

    // Each account uses its login name as its password.
    static standin::UserAccount Account(const std::string& name, const std::string& first, const std::string& last)
    {
        standin::UserAccount account;
        account.name = name;
        account.password = name;
        account.firstName = first;
        account.lastName = last;
        return account;
    }

    // Sends the request under Alice's session and parses the reply.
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

    // Sends under opcode 40 and expects sqlc 0. It reduces the reply to folder ids in reply order,
    // so comparisons check order as well as contents. The helpers below do the same for their own
    // opcodes and records.
    Ids folders(const kvis::data::SelectFolderRequest& request)
    {
        const auto reply = list<kvis::data::SelectFolderReply>(40, request);
        EXPECT_EQ(reply.sql_diag_rec().sqlc(), 0);
        Ids ids;
        for (const auto& folder : reply.folder())
            ids.push_back(folder.folder_id());
        return ids;
    }

    // Document ids from opcode 37.
    Ids documents(const kvis::data::SelectDocumentRequest& request)
    {
        const auto reply = list<kvis::data::SelectDocumentReply>(37, request);
        EXPECT_EQ(reply.sql_diag_rec().sqlc(), 0);
        Ids ids;
        for (const auto& document : reply.document())
            ids.push_back(document.document_id());
        return ids;
    }

    // User ids from opcode 50.
    Ids users(const kvis::data::SelectUserRequest& request)
    {
        const auto reply = list<kvis::data::SelectUserReply>(50, request);
        EXPECT_EQ(reply.sql_diag_rec().sqlc(), 0);
        Ids ids;
        for (const auto& user : reply.user())
            ids.push_back(user.user_id());
        return ids;
    }

    // Member user ids from opcode 49, taken from each member's nested user record.
    Ids members(const kvis::data::SelectUserGroupUserRequest& request)
    {
        const auto reply = list<kvis::data::SelectUserGroupUserReply>(49, request);
        EXPECT_EQ(reply.sql_diag_rec().sqlc(), 0);
        Ids ids;
        for (const auto& member : reply.user_group_user())
            ids.push_back(member.user().user_id());
        return ids;
    }

    // User group ids from opcode 48.
    Ids userGroups(const kvis::data::SelectUserGroupRequest& request)
    {
        const auto reply = list<kvis::data::SelectUserGroupReply>(48, request);
        EXPECT_EQ(reply.sql_diag_rec().sqlc(), 0);
        Ids ids;
        for (const auto& group : reply.user_group())
            ids.push_back(group.user_group_group_id());
        return ids;
    }

    standin::RecordTables m_tables;
    Logon m_logon;
    int m_bobId = 0, m_carolId = 0, m_daveId = 0;
    int m_aliceHome = 0, m_aliceLetters = 0, m_aliceDrafts = 0, m_bobHome = 0, m_bobSub = 0;
    int m_letterOne = 0, m_letterTwo = 0, m_letterThree = 0, m_bobDocument = 0;
    int m_team = 0, m_others = 0;
    int m_friends = 0, m_club = 0, m_bobsGroup = 0;
};

TEST_F(StandinListingTest, FoldersAreTheOwnSubfoldersOfTheParentLessTheExcludedOnes)
{
    struct Case
    {
        const char* what;
        int parent;
        Ids excluded;
        Ids expected;
    };
    const std::vector<Case> cases = {
        {"home", m_aliceHome, {}, {m_aliceLetters, m_aliceDrafts}},
        {"home less one", m_aliceHome, {m_aliceLetters}, {m_aliceDrafts}},
        {"a leaf", m_aliceLetters, {}, {}},
        {"another user's folder", m_bobHome, {}, {}},
        {"no such folder", 999, {}, {}},
    };
    for (const Case& c : cases) {
        kvis::data::SelectFolderRequest request;
        request.set_folder_parent_id(c.parent);
        for (int excluded : c.excluded)
            request.add_exclude_folder_id(excluded);
        EXPECT_EQ(folders(request), c.expected) << c.what;
    }

    // The records come whole.
    kvis::data::SelectFolderRequest request;
    request.set_folder_parent_id(m_aliceHome);
    const auto reply = list<kvis::data::SelectFolderReply>(40, request);
    ASSERT_EQ(reply.folder_size(), 2);
    EXPECT_EQ(reply.folder(0).folder_name(), "Letters");
    EXPECT_EQ(reply.folder(0).folder_parent_id(), m_aliceHome);
    EXPECT_EQ(reply.folder(0).folder_user_id(), m_aliceId);
    // The creation date is compared with a fixed timestamp, so the listing returns the stored
    // value unchanged.
    EXPECT_EQ(reply.folder(0).folder_creation_date(), "2025-03-04 05:06:07");
}

TEST_F(StandinListingTest, DocumentsAreTheOwnDocumentsOfTheFolderLessEveryExcludedOne)
{
    const std::vector<std::pair<Ids, Ids>> cases = {
        {{}, {m_letterOne, m_letterTwo, m_letterThree}},
        {{m_letterTwo}, {m_letterOne, m_letterThree}},
        {{m_letterOne, m_letterThree, m_bobDocument, 12345}, {m_letterTwo}},
        {{m_letterOne, m_letterTwo, m_letterThree}, {}},
    };
    for (const auto& [excluded, expected] : cases) {
        kvis::data::SelectDocumentRequest request;
        request.set_document_folder_id(m_aliceLetters);
        for (int id : excluded)
            request.add_exclude_document_id(id);
        EXPECT_EQ(documents(request), expected) << excluded.size() << " excluded";
    }

    kvis::data::SelectDocumentRequest bobs;
    bobs.set_document_folder_id(m_bobHome);
    // Bob's home holds one document, but it is not Alice's, so the list is empty.
    EXPECT_EQ(documents(bobs), Ids{});

    kvis::data::SelectDocumentRequest letters;
    letters.set_document_folder_id(m_aliceLetters);
    const auto reply = list<kvis::data::SelectDocumentReply>(37, letters);
    ASSERT_EQ(reply.document_size(), 3);
    EXPECT_EQ(reply.document(0).document_name(), "One");
    EXPECT_EQ(reply.document(0).document_description(), "first");
    EXPECT_EQ(reply.document(0).document_body(), "<p>1</p>");
    EXPECT_EQ(reply.document(0).document_user_id(), m_aliceId);
    EXPECT_EQ(reply.document(0).document_folder_id(), m_aliceLetters);
    // The current revision's period ends at the far-future value, as the key listings' revision
    // does.
    EXPECT_EQ(reply.document(0).sys_period().to(), "9999-12-31 00:00:00");
}

TEST_F(StandinListingTest, SelectorsTheServerDoesNotServeAreRefusedInTheDiagnostic)
{
    // Each request lacks a selector the server serves, or adds one it does not: no parent, a user
    // instead of a folder, a revision, a bare user id, no user, or no group. Each is answered with
    // 0A000 in the diagnostic while the frame's error codes stay zero.
    kvis::data::SelectFolderRequest noSelector;
    kvis::data::SelectDocumentRequest documentByUser;
    documentByUser.set_document_user_id(m_aliceId);
    kvis::data::SelectDocumentRequest byRevision;
    byRevision.set_document_folder_id(m_aliceLetters);
    byRevision.set_document_revision("2024-01-01 00:00:00");
    kvis::data::SelectUserRequest userById;
    userById.set_user_id(m_bobId);
    kvis::data::SelectGroupKeyRequest noUser;
    kvis::data::SelectUserGroupUserRequest noGroup;
    noGroup.set_user_group_user_user_id(m_bobId);

    const auto packed = standin::sqlstate::Pack("0A000");
    EXPECT_EQ(list<kvis::data::SelectFolderReply>(40, noSelector).sql_diag_rec().sqlc(), packed);
    EXPECT_EQ(list<kvis::data::SelectDocumentReply>(37, documentByUser).sql_diag_rec().sqlc(), packed);
    const auto searched = list<kvis::data::SelectDocumentReply>(37, byRevision);
    EXPECT_EQ(searched.sql_diag_rec().sqls(), "0A000");
    // Even with a valid folder, the revision filter causes a refusal and no documents are
    // returned.
    EXPECT_EQ(searched.document_size(), 0);
    EXPECT_EQ(list<kvis::data::SelectUserReply>(50, userById).sql_diag_rec().sqlc(), packed);
    EXPECT_EQ(list<kvis::data::SelectGroupKeyReply>(41, noUser).sql_diag_rec().sqlc(), packed);
    EXPECT_EQ(list<kvis::data::SelectUserGroupUserReply>(49, noGroup).sql_diag_rec().sqlc(), packed);
}

TEST_F(StandinListingTest, GroupKeysAreTheOwnKeysEachWithItsWholeGroup)
{
    kvis::data::SelectGroupKeyRequest own;
    own.set_group_key_user_id(m_aliceId);
    const auto reply = list<kvis::data::SelectGroupKeyReply>(41, own);
    EXPECT_EQ(reply.sql_diag_rec().sqlc(), 0);
    ASSERT_EQ(reply.group_key_size(), 1);
    EXPECT_EQ(reply.group_key(0).group_key_group().group_id(), m_team);
    EXPECT_EQ(reply.group_key(0).group_key_group().group_name(), "Team");
    EXPECT_EQ(reply.group_key(0).group_key_description(), "alice's key");
    EXPECT_EQ(reply.group_key(0).group_key_user().user_id(), m_aliceId);
    // The key's user record omits the login name, as in the key listings.
    EXPECT_FALSE(reply.group_key(0).group_key_user().has_user_name());

    // Bob's keys are his own business.
    kvis::data::SelectGroupKeyRequest bobs;
    bobs.set_group_key_user_id(m_bobId);
    // Bob holds a key to Others, but Alice asking for his keys gets nothing.
    EXPECT_EQ(list<kvis::data::SelectGroupKeyReply>(41, bobs).group_key_size(), 0);
}

TEST_F(StandinListingTest, UsersOfAGroupNeedAKeyAndLeaveOutTheSessionUserAndTheExcluded)
{
    struct Case
    {
        const char* what;
        int group;
        Ids excluded;
        bool keepSessionUser;
        Ids expected;
    };
    const std::vector<Case> cases = {
        {"the team", m_team, {}, false, {m_bobId, m_carolId}},
        {"the team, Alice asked for", m_team, {}, true, {m_aliceId, m_bobId, m_carolId}},
        {"the team less Bob", m_team, {m_aliceId, m_bobId}, false, {m_carolId}},
        {"the team less everyone", m_team, {m_bobId, m_carolId}, true, {m_aliceId}},
        {"a group without Alice's key", m_others, {}, false, {}},
        {"no group", 0, {}, false, {}},
    };
    for (const Case& c : cases) {
        kvis::data::SelectUserRequest request;
        request.set_user_group_id(c.group);
        for (int id : c.excluded)
            request.add_exclude_user_id(id);
        request.set_do_not_exclude_session_user_id(c.keepSessionUser);
        EXPECT_EQ(users(request), c.expected) << c.what;
    }

    // Names come, credentials do not.
    kvis::data::SelectUserRequest team;
    team.set_user_group_id(m_team);
    const auto reply = list<kvis::data::SelectUserReply>(50, team);
    ASSERT_EQ(reply.user_size(), 2);
    EXPECT_EQ(reply.user(0).user_first_name(), "Bob");
    EXPECT_EQ(reply.user(0).user_last_name(), "Baker");
    EXPECT_EQ(reply.user(0).user_group_id(), m_team);
    EXPECT_FALSE(reply.user(0).has_user_name());
    // Names are sent but credentials are not: there is no login name and no password field.
    EXPECT_FALSE(reply.user(0).user_security_descriptor().has_password());
}

TEST_F(StandinListingTest, UserGroupsAreTheOwnOnesLessTheExcluded)
{
    kvis::data::SelectUserGroupRequest own;
    own.set_user_group_user_id(m_aliceId);
    EXPECT_EQ(userGroups(own), (Ids{m_friends, m_club}));
    // The same request is reused, so exclusions accumulate: Friends first, then Club too, which
    // leaves nothing.
    own.add_exclude_group_id(m_friends);
    EXPECT_EQ(userGroups(own), Ids{m_club});
    own.add_exclude_group_id(m_club);
    EXPECT_EQ(userGroups(own), Ids{});

    kvis::data::SelectUserGroupRequest bobs;
    bobs.set_user_group_user_id(m_bobId);
    // Bob owns a user group, but Alice asking for his gets nothing.
    EXPECT_EQ(userGroups(bobs), Ids{});

    kvis::data::SelectUserGroupRequest one;
    // Selecting by group id instead of owner returns that one group with its name and owner.
    one.set_user_group_group_id(m_club);
    const auto reply = list<kvis::data::SelectUserGroupReply>(48, one);
    ASSERT_EQ(reply.user_group_size(), 1);
    EXPECT_EQ(reply.user_group(0).user_group_name(), "Club");
    EXPECT_EQ(reply.user_group(0).user_group_user_id(), m_aliceId);
}

TEST_F(StandinListingTest, MembersOfAnOwnUserGroupLessTheExcluded)
{
    struct Case
    {
        const char* what;
        int group;
        Ids excluded;
        bool excludeSessionUser;
        Ids expected;
    };
    const std::vector<Case> cases = {
        {"all friends", m_friends, {}, false, {m_bobId, m_aliceId, m_daveId}},
        {"friends but Alice", m_friends, {}, true, {m_bobId, m_daveId}},
        {"friends less excluded", m_friends, {m_aliceId, m_daveId}, false, {m_bobId}},
        {"an empty group", m_club, {}, false, {}},
        {"Bob's group", m_bobsGroup, {}, false, {}},
    };
    for (const Case& c : cases) {
        kvis::data::SelectUserGroupUserRequest request;
        request.set_user_group_user_user_group_group_id(c.group);
        for (int id : c.excluded)
            request.add_exclude_user_id(id);
        request.set_exclude_session_user_id(c.excludeSessionUser);
        EXPECT_EQ(members(request), c.expected) << c.what;
    }
}

TEST(StandinSeedTest, TheDemoUserFindsAFolderTreeColleaguesAndGroups)
{
    standin::StandinServer server;
    const int demoId = standin::seed::Demo(server);
    const auto demo = server.store().findUser(demoId);
    ASSERT_TRUE(demo.has_value());
    // The demo user must come out of seeding with a home folder, since every check below reads
    // from it.
    ASSERT_NE(demo->user_folder_id(), standin::UserAccount::NullId);

    standin::RecordTables tables(server.store());
    std::vector<std::string> subfolders;
    for (const auto& folder : tables.folders(demoId, demo->user_folder_id()))
        subfolders.push_back(folder.folder_name());
    EXPECT_EQ(subfolders, (std::vector<std::string>{"Letters", "Reports"}));
    EXPECT_FALSE(tables.documents(demoId, demo->user_folder_id()).empty());
    EXPECT_EQ(tables.groupKeys(demoId).size(), 2u);
    EXPECT_EQ(tables.userGroups(demoId).size(), 1u);
    // Seeding leaves four users in the table.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM users")[0][0], "4");
    EXPECT_EQ(server.dictionaryWords(demoId), (std::vector<std::string>{"Orrelby", "passcode", "keyring"}));

    // Seeding again adds nothing.
    EXPECT_EQ(standin::seed::Demo(server), demoId);
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM folders")[0][0], "8");
}

TEST(StandinSeedTest, ADemoAccountWithoutAFolderTreeGetsOne)
{
    standin::StandinServer server;
    standin::UserAccount demo;
    demo.name = "demo";
    demo.password = "demo";
    const int demoId = server.addUser(demo);
    // Demo reuses the existing account named demo, returning its id, and gives it the home folder
    // it lacked.
    EXPECT_EQ(standin::seed::Demo(server), demoId);
    EXPECT_NE(server.store().findUser(demoId)->user_folder_id(), standin::UserAccount::NullId);
}

} // namespace
