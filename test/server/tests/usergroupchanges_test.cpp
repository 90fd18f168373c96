// The stand-in's user-group changes: only the owner changes a group or its
// members, a duplicate name or member is refused, an update changes only the
// fields present.
#include <string>

#include <gtest/gtest.h>

#include "deleteusergroupreply3.pb.h"
#include "deleteusergrouprequest3.pb.h"
#include "deleteusergroupuserreply3.pb.h"
#include "deleteusergroupuserrequest3.pb.h"
#include "insertusergroupreply3.pb.h"
#include "insertusergrouprequest3.pb.h"
#include "insertusergroupuserreply3.pb.h"
#include "insertusergroupuserrequest3.pb.h"
#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserreply3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "updateusergroupreply3.pb.h"
#include "updateusergrouprequest3.pb.h"

#include "standinfixture.h"

namespace {

class StandinUserGroupChangesTest : public StandinFixture
{
protected:
    // Bob is added before logging on so that both sessions exist for every test; each Logon holds
    // the session id and key its requests use.
    void SetUp() override
    {
        standin::UserAccount bob;
        bob.name = "bob";
        bob.password = "bob";
        bob.firstName = "Bob";
        bob.lastName = "Baker";
        m_bobId = m_server.addUser(bob);
        m_alice = logOn("alice", "secret");
        m_bob = logOn("bob", "bob");
    }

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

    // Every group gets the same description and creation date; only the name and the session
    // differ.
    kvis::data::InsertUserGroupReply Create(const Logon& logon, const std::string& name)
    {
        kvis::data::InsertUserGroupRequest insert;
        insert.mutable_user_group()->set_user_group_name(name);
        insert.mutable_user_group()->set_user_group_description("first");
        insert.mutable_user_group()->set_user_group_creation_date("2026-12-12 10:00:00");
        return Send<kvis::data::InsertUserGroupReply>(logon, 32, insert);
    }

    kvis::data::InsertUserGroupUserReply Add(const Logon& logon, int groupId, int userId)
    {
        kvis::data::InsertUserGroupUserRequest insert;
        insert.mutable_user_group_user()->mutable_user_group()->set_user_group_group_id(groupId);
        insert.mutable_user_group_user()->mutable_user()->set_user_id(userId);
        insert.mutable_user_group_user()->set_user_group_user_creation_date("2026-12-12 10:00:00");
        return Send<kvis::data::InsertUserGroupUserReply>(logon, 33, insert);
    }

    // Lists the groups of the owner ownerId as seen through the given session.
    kvis::data::SelectUserGroupReply Groups(const Logon& logon, int ownerId)
    {
        kvis::data::SelectUserGroupRequest select;
        select.set_user_group_user_id(ownerId);
        return Send<kvis::data::SelectUserGroupReply>(logon, 48, select);
    }

    // Counts a group's members through the listing request rather than the store.
    int Members(const Logon& logon, int groupId)
    {
        kvis::data::SelectUserGroupUserRequest select;
        select.set_user_group_user_user_group_group_id(groupId);
        return Send<kvis::data::SelectUserGroupUserReply>(logon, 49, select).user_group_user_size();
    }

    int m_bobId = 0;
    Logon m_alice;
    Logon m_bob;
};

TEST_F(StandinUserGroupChangesTest, CreatesGroupsWithNewIdsAndRefusesADuplicateName)
{
    const auto first = Create(m_alice, "Friends");
    EXPECT_EQ(first.sql_diag_rec().sqlc(), 0);
    // A nonzero return_code marks success here, and zero marks refusal.
    EXPECT_NE(first.return_code(), 0);
    EXPECT_GT(first.user_group_group_id(), 0);
    const auto second = Create(m_alice, "Family");
    EXPECT_NE(second.user_group_group_id(), first.user_group_group_id());

    const auto duplicate = Create(m_alice, "Friends");
    EXPECT_NE(duplicate.sql_diag_rec().sqlc(), 0);
    EXPECT_EQ(duplicate.sql_diag_rec().sqls(), "23505");
    // The duplicate is refused within one owner only; the next line checks that Bob may use the
    // same name.
    EXPECT_EQ(duplicate.return_code(), 0);
    // Another owner may use the same name.
    EXPECT_EQ(Create(m_bob, "Friends").sql_diag_rec().sqlc(), 0);
    // Bob's "Friends" is not counted among Alice's groups.
    EXPECT_EQ(Groups(m_alice, m_aliceId).user_group_size(), 2);
}

TEST_F(StandinUserGroupChangesTest, UpdatesOnlyTheFieldsPresentAndOnlyForTheOwner)
{
    const int id = Create(m_alice, "Friends").user_group_group_id();
    kvis::data::UpdateUserGroupRequest update;
    update.mutable_user_group()->set_user_group_group_id(id);
    // Only id and description are set, so the name must stay "Friends".
    update.mutable_user_group()->set_user_group_description("second");
    EXPECT_NE(Send<kvis::data::UpdateUserGroupReply>(m_alice, 63, update).return_code(), 0);
    auto group = Groups(m_alice, m_aliceId).user_group(0);
    EXPECT_EQ(group.user_group_name(), "Friends");
    EXPECT_EQ(group.user_group_description(), "second");

    update.mutable_user_group()->set_user_group_name("Stolen");
    // The request now also carries Bob's new name; sent by Bob it is refused and the name stays
    // unchanged.
    EXPECT_EQ(Send<kvis::data::UpdateUserGroupReply>(m_bob, 63, update).return_code(), 0);
    EXPECT_EQ(Groups(m_alice, m_aliceId).user_group(0).user_group_name(), "Friends");
}

TEST_F(StandinUserGroupChangesTest, MembersAreAddedOnceAndRemovedByTheOwnerOnly)
{
    const int id = Create(m_alice, "Friends").user_group_group_id();
    EXPECT_NE(Add(m_alice, id, m_bobId).return_code(), 0);
    // The second add of the same member, a user id with no account, and an add by a non-owner are
    // each refused with their own state, and the member count stays 1.
    EXPECT_EQ(Add(m_alice, id, m_bobId).sql_diag_rec().sqls(), "23505");
    EXPECT_EQ(Add(m_alice, id, 9999).sql_diag_rec().sqls(), "23503");
    EXPECT_EQ(Add(m_bob, id, m_aliceId).sql_diag_rec().sqls(), "42501");
    EXPECT_EQ(Members(m_alice, id), 1);

    kvis::data::DeleteUserGroupUserRequest remove;
    remove.set_user_group_user_user_group_group_id(id);
    remove.set_user_group_user_user_id(m_bobId);
    // Bob removing himself from Alice's group is refused; only the owner may remove.
    EXPECT_EQ(Send<kvis::data::DeleteUserGroupUserReply>(m_bob, 18, remove).return_code(), 0);
    EXPECT_EQ(Members(m_alice, id), 1);
    EXPECT_NE(Send<kvis::data::DeleteUserGroupUserReply>(m_alice, 18, remove).return_code(), 0);
    EXPECT_EQ(Members(m_alice, id), 0);
    // A third removal finds no member left and is refused.
    EXPECT_EQ(Send<kvis::data::DeleteUserGroupUserReply>(m_alice, 18, remove).return_code(), 0);
}

TEST_F(StandinUserGroupChangesTest, DeletesTheOwnersGroupWithItsMembers)
{
    const int id = Create(m_alice, "Friends").user_group_group_id();
    Add(m_alice, id, m_bobId);
    kvis::data::DeleteUserGroupRequest deletion;
    deletion.set_user_group_group_id(id);
    // Bob cannot delete Alice's group, so she still has one group.
    EXPECT_EQ(Send<kvis::data::DeleteUserGroupReply>(m_bob, 17, deletion).return_code(), 0);
    EXPECT_EQ(Groups(m_alice, m_aliceId).user_group_size(), 1);
    EXPECT_NE(Send<kvis::data::DeleteUserGroupReply>(m_alice, 17, deletion).return_code(), 0);
    EXPECT_EQ(Groups(m_alice, m_aliceId).user_group_size(), 0);
    // Querying the store directly shows that deleting the group also removed its membership rows.
    EXPECT_TRUE(m_server.store().query("SELECT 1 FROM user_group_users").empty());
}

} // namespace
