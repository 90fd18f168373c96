// Message searches (46, 1) and (47, 1) on the stand-in.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"

#include "messagetables.h"

#include "standinfixture.h"

namespace {

using Subjects = std::vector<std::string>;

// The folder that SetUp moves alice's sent messages and every copy into; both searches filter on
// it.
constexpr int AliceFolder = 12;

// Bob writes to Alice twice, Alice answers once, Carol writes to Bob only.
class StandinMessageSearchTest : public StandinFixture
{
protected:
    // Alice has sent only Re: Budget for May and has received Budget for May and Lunch. Carol's
    // Budget secrets goes to bob alone, so any search that finds it for alice is wrong.
    void SetUp() override
    {
        m_bobId = addUser("bob", "Baker", "Bob");
        const int carolId = addUser("carol", "Cooper", "Carol");
        standin::MessageTables tables(m_server.store());
        const int budget = tables.insertMessage(m_bobId, NullId, "Budget for May", "<p>the figures</p>");
        tables.insertMessageUser(budget, m_aliceId, 0);
        const int lunch = tables.insertMessage(m_bobId, NullId, "Lunch", "<p>at noon, with the budget</p>");
        tables.insertMessageUser(lunch, m_aliceId, 1);
        // The answer's parent is budget.
        const int answer = tables.insertMessage(m_aliceId, budget, "Re: Budget for May", "<p>thanks</p>");
        tables.insertMessageUser(answer, m_bobId, 0);
        const int secret = tables.insertMessage(carolId, NullId, "Budget secrets", "<p>for Bob</p>");
        tables.insertMessageUser(secret, m_bobId, 0);
        m_server.store().query("UPDATE messages SET message_folder_id = " + std::to_string(AliceFolder)
                               + " WHERE message_user_id = " + std::to_string(m_aliceId));
        // There is no WHERE clause: every copy of every user moves to AliceFolder, so the folder
        // filter alone does not hide bob's copies, and the user filter must.
        m_server.store().query("UPDATE message_users SET message_user_message_folder_id = "
                               + std::to_string(AliceFolder));
        // Lunch gets a fixed past date while the other messages keep their insert time, so the
        // date criteria below can tell it apart.
        m_server.store().query("UPDATE messages SET message_creation_date = '2024-03-15 09:00:00'"
                               " WHERE message_subject = 'Lunch'");
        m_logon = logOn("alice", "secret");
        ASSERT_FALSE(m_logon.key.empty());
    }

    int addUser(const std::string& name, const std::string& last, const std::string& first)
    {
        standin::UserAccount user;
        user.name = name;
        user.password = name;
        user.lastName = last;
        user.firstName = first;
        return m_server.addUser(user);
    }

    // Also requires sqlc 0 and prints sqlm when it fails, so a criterion the server cannot handle
    // shows as an error here rather than as an empty result.
    template <class Reply>
    Reply call(int majorOpcode, const google::protobuf::MessageLite& request)
    {
        const auto frame = this->request(m_logon, majorOpcode, request.SerializeAsString());
        EXPECT_EQ(frame.majorErcode(), 0);
        Reply reply;
        EXPECT_TRUE(reply.ParseFromString(open(frame, m_logon.key)));
        EXPECT_EQ(reply.sql_diag_rec().sqlc(), 0) << reply.sql_diag_rec().sqlm();
        return reply;
    }

    // Collects subjects in reply order, so the expected lists below also fix the order.
    template <class Reply>
    static Subjects SubjectsOf(const Reply& reply)
    {
        Subjects subjects;
        for (const auto& message : reply.message())
            subjects.push_back(message.message_subject());
        return subjects;
    }

    static constexpr int NullId = standin::UserAccount::NullId;
    Logon m_logon;
    int m_bobId = 0;
};

// One criterion set, sent as both requests: what Alice sent, what she received.
struct Criteria
{
    const char* what;
    // Sets the criteria on the opcode 46 request, which searches sent messages.
    std::function<void(kvis::data::SelectMessageRequest&)> sent;
    // Sets the same criteria on the opcode 47 request, which searches received copies.
    std::function<void(kvis::data::SelectMessageUserRequest&)> received;
    // The expected subjects, in order, for each of the two requests.
    Subjects foundSent;
    Subjects foundReceived;
};

// Pastes one body into two lambdas, one per request type, each naming its request r; this works
// because both types have setters of the same names. Inside the body, decltype(r) picks the enum
// of the request type at hand.
#define BOTH(body) [](kvis::data::SelectMessageRequest& r) { body; }, [](kvis::data::SelectMessageUserRequest& r) { body; }

TEST_F(StandinMessageSearchTest, SearchesMatchTheCriteriaAmongSentAndReceivedMessages)
{
    // Sender criteria take the form last name, comma, first name, with the middle name when there
    // is one. Several criteria must all hold unless LOGICAL_OR is set. The content criterion
    // matches only Lunch, whose body holds the word. The quoted value finds nothing while the call
    // still succeeds, so the quote is matched as part of the subject.
    const std::vector<Criteria> cases = {
        {"no criteria", BOTH((void)r), {"Re: Budget for May"}, {"Budget for May", "Lunch"}},
        {"subject equal", BOTH(r.add_message_subject_equal("Lunch")), {}, {"Lunch"}},
        {"subject like", BOTH(r.add_message_subject_like("%Budget%")), {"Re: Budget for May"}, {"Budget for May"}},
        {"subject not like", BOTH(r.add_message_subject_not_like("%Budget%")), {}, {"Lunch"}},
        {"from equal, last name first", BOTH(r.add_message_from_equal("Baker, Bob")), {}, {"Budget for May", "Lunch"}},
        {"from like, middle name", BOTH(r.add_message_from_like("Liddell, Alice P.")), {"Re: Budget for May"}, {}},
        {"from not equal", BOTH(r.add_message_from_not_equal("Baker, Bob")), {"Re: Budget for May"}, {}},
        {"content", BOTH(r.add_message_body_contains("budget")), {}, {"Lunch"}},
        {"created on the day", BOTH(r.add_message_creation_date_equal("2024-03-14 23:00:00")), {}, {"Lunch"}},
        {"created after the day", BOTH(r.add_message_creation_date_greater_than("2024-03-14 23:00:00")),
         {"Re: Budget for May"}, {"Budget for May"}},
        {"all of subject and sender",
         BOTH(r.add_message_subject_like("%Budget%"); r.add_message_from_equal("Baker, Bob")), {}, {"Budget for May"}},
        {"any of subject and sender",
         BOTH(r.set_logical_operator(std::remove_reference_t<decltype(r)>::LOGICAL_OR);
              r.add_message_subject_equal("Lunch"); r.add_message_from_equal("Liddell, Alice P.")),
         {"Re: Budget for May"}, {"Lunch"}},
        {"two values of one criterion, both must hold",
         BOTH(r.add_message_subject_like("%Budget%"); r.add_message_subject_like("%for May")),
         {"Re: Budget for May"}, {"Budget for May"}},
        {"a quote in the value", BOTH(r.add_message_subject_equal("Bob's' OR 1=1 --")), {}, {}},
    };
    // Each request is restricted to AliceFolder and to alice before the case adds its criteria.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kvis::data::SelectMessageRequest sent;
        sent.set_message_folder_id(AliceFolder);
        sent.set_message_user_id(m_aliceId);
        c.sent(sent);
        EXPECT_EQ(SubjectsOf(call<kvis::data::SelectMessageReply>(46, sent)), c.foundSent);
        kvis::data::SelectMessageUserRequest received;
        received.set_message_user_message_folder_id(AliceFolder);
        received.set_message_user_user_id(m_aliceId);
        c.received(received);
        EXPECT_EQ(SubjectsOf(call<kvis::data::SelectMessageUserReply>(47, received)), c.foundReceived);
    }
}

TEST_F(StandinMessageSearchTest, FoundMessagesAreWholeAndOnlyTheSessionUsersOwn)
{
    // No user id is set here: the session alone decides whose copies are searched.
    kvis::data::SelectMessageUserRequest received;
    received.set_message_user_message_folder_id(AliceFolder);
    received.add_message_subject_equal("Budget for May");
    const auto reply = call<kvis::data::SelectMessageUserReply>(47, received);
    ASSERT_EQ(reply.message_size(), 1);
    const auto& message = reply.message(0);
    EXPECT_EQ(message.message_body(), "<p>the figures</p>");
    EXPECT_EQ(message.message_sender().user_last_name(), "Baker");
    EXPECT_EQ(message.message_user_id(), m_bobId);
    EXPECT_FALSE(message.message_creation_date().empty());
    // The user's own copy, as the copies' listing gives it: the client opens
    // a received letter in the reader by these.
    EXPECT_TRUE(message.message_user_is_recipient());
    EXPECT_EQ(message.message_user_message_id(), message.message_id());
    EXPECT_EQ(message.message_user_message_folder_id(), AliceFolder);
    EXPECT_FALSE(message.message_user_creation_date().empty());

    // Another folder finds nothing; Carol's message to Bob is never found.
    received.set_message_user_message_folder_id(AliceFolder + 1);
    EXPECT_EQ(call<kvis::data::SelectMessageUserReply>(47, received).message_size(), 0);
    // Neither search, even with no folder set, returns carol's message to bob.
    kvis::data::SelectMessageRequest sent;
    sent.add_message_subject_like("%secret%");
    EXPECT_EQ(call<kvis::data::SelectMessageReply>(46, sent).message_size(), 0);
    kvis::data::SelectMessageUserRequest copies;
    copies.add_message_subject_like("%secret%");
    EXPECT_EQ(call<kvis::data::SelectMessageUserReply>(47, copies).message_size(), 0);
}

} // namespace
