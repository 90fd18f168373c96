/*
 * Checks that an update-user request, major opcode 65, sent under Alice's session stores only a
 * new password for her own record, and only one of exactly 64 characters. SetUp logs Alice on
 * before each test. update() sends the request and returns the frame's error codes together with
 * the decrypted reply. column() reads stored values straight from the server's store, so each test
 * compares a record before and after the request.
 */
#include <string>

#include <gtest/gtest.h>

#include "updateuserreply3.pb.h"
#include "updateuserrequest3.pb.h"

#include "standinfixture.h"

namespace {

class StandinUpdateUserTest : public StandinFixture
{
protected:
    // Runs before each test, so every request goes under a fresh session of Alice's.
    void SetUp() override { m_logon = logOn("alice", "secret"); }

    struct Outcome
    {
        int majorErcode = -1;
        int minorErcode = -1;
        kvis::data::UpdateUserReply reply;
    };

    Outcome update(const kvis::data::UpdateUserRequest& request)
    {
        // The trailing underscore keeps this helper from hiding StandinFixture::request, which it
        // calls explicitly.
        const auto frame = request_(request);
        Outcome outcome;
        outcome.majorErcode = frame.majorErcode();
        outcome.minorErcode = frame.minorErcode();
        // Replies are opened under the session key even for refusals, so a refusal must still come
        // back as a sealed reply.
        EXPECT_TRUE(outcome.reply.ParseFromString(open(frame, m_logon.key)));
        return outcome;
    }

    wireclient::ReplyFrame request_(const kvis::data::UpdateUserRequest& request)
    {
        return StandinFixture::request(m_logon, 65, request.SerializeAsString());
    }

    // Sets only the user id and password; the other fields of the user are left unset.
    static kvis::data::UpdateUserRequest PasswordOf(int userId, const std::string& password)
    {
        kvis::data::UpdateUserRequest request;
        request.mutable_user()->set_user_id(userId);
        request.mutable_user()->mutable_user_security_descriptor()->set_password(password);
        return request;
    }

    std::string column(int userId, const std::string& name)
    {
        // Returns the first column of the first row, or an empty string when the user has no row.
        const auto rows =
            m_server.store().query("SELECT " + name + " FROM users WHERE user_id = " + std::to_string(userId));
        return rows.empty() ? std::string() : rows.front().front();
    }

    Logon m_logon;
};

TEST_F(StandinUpdateUserTest, StoresOnlyTheOwnPassword)
{
    const std::string encoded(64, 'a');
    auto request = PasswordOf(m_aliceId, encoded);
    // Whatever else the request carries stays as it was.
    request.mutable_user()->set_user_last_name("Mallory");
    request.mutable_user()->mutable_user_security_descriptor()->set_permissions(0x7FFFFFFF);
    // Values read before the update, compared afterwards.
    const std::string lastName = column(m_aliceId, "user_last_name");
    const std::string permissions = column(m_aliceId, "permissions");

    const auto outcome = update(request);
    EXPECT_EQ(outcome.majorErcode, 0);
    EXPECT_EQ(outcome.minorErcode, 0);
    EXPECT_EQ(outcome.reply.sql_diag_rec().sqlc(), 0);
    EXPECT_EQ(column(m_aliceId, "password"), encoded);
    EXPECT_EQ(column(m_aliceId, "user_last_name"), lastName);
    EXPECT_EQ(column(m_aliceId, "permissions"), permissions);
}

TEST_F(StandinUpdateUserTest, RefusesOtherUsersAndMalformedPasswords)
{
    standin::UserAccount bob;
    bob.name = "bob";
    bob.password = "builder";
    const int bobId = m_server.addUser(bob);
    // Both passwords are read before any case runs, and every case checks that neither changed.
    const std::string alicePassword = column(m_aliceId, "password");
    const std::string bobPassword = column(bobId, "password");

    struct Case
    {
        const char* what;
        kvis::data::UpdateUserRequest request;
        const char* state;
    };
    // The state strings are the sqls values expected in each reply; 63 and 65 characters sit on
    // either side of the accepted length of 64.
    const Case cases[] = {
        {"another user's record", PasswordOf(bobId, std::string(64, 'b')), "42501"},
        {"an encoding of 63 characters", PasswordOf(m_aliceId, std::string(63, 'c')), "23514"},
        {"an encoding of 65 characters", PasswordOf(m_aliceId, std::string(65, 'c')), "23514"},
        {"no password", PasswordOf(m_aliceId, ""), "0A000"},
    };
    for (const Case& c : cases) {
        const auto outcome = update(c.request);
        EXPECT_NE(outcome.majorErcode, 0) << c.what;
        EXPECT_NE(outcome.reply.sql_diag_rec().sqlc(), 0) << c.what;
        EXPECT_EQ(outcome.reply.sql_diag_rec().sqls(), c.state) << c.what;
        EXPECT_EQ(column(m_aliceId, "password"), alicePassword) << c.what;
        EXPECT_EQ(column(bobId, "password"), bobPassword) << c.what;
    }
}

} // namespace
