#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "authenticateuserreply3.pb.h"
#include "cryptographer.h"
#include "dbid.h"
#include "messagedispatcher.h"
#include "registry.h"
#include "selectdictionaryreply3.pb.h"

#include "transportfixture.h"

using e2e::BusReply;
using e2e::Dispatched;
using ::testing::UnorderedElementsAreArray;

namespace {

Cryptographer& TheCryptographer()
{
    return *ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
}

const kvis::data::User& LoggedOnUser()
{
    // The user that the last successful log-on installed in the process-wide registry.
    return ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser();
}

// The bytes of a request frame as the stand-in read them off the wire.
std::size_t WireSize(const standin::ReceivedRequest& frame)
{
    // The header length plus every field the server captured. The tests expect 112 plus the
    // payload size, or 112 alone when there is no payload.
    return standin::FrameHeader::Length + frame.hmac.size() + frame.ivec.size() + frame.atag.size()
        + frame.code.size() + frame.body.size();
}

class E2eTransportSessionTest : public e2e::TransportFixture
{
protected:
    // Nothing of a session is on the client: the state a failed log-on leaves.
    void expectNothingInstalled()
    {
        // Leaves the session id out, because some log-ons adopt one while installing nothing else;
        // the cases check it on their own.
        EXPECT_TRUE(KeyIsZero());
        EXPECT_TRUE(NoUser());
        EXPECT_EQ("", MessageDispatcher::getSessionCreationDate());
    }
};

TEST_F(E2eTransportSessionTest, LogOnSelectAndLogOffRunOneWholeSession)
{
    // Log-on: (3, 1) down the bus, one reply up.
    const std::vector<BusReply> logon = logOn("alice", "secret");
    ASSERT_EQ(1u, logon.size());
    EXPECT_EQ(3, logon[0].majorOpcode);
    EXPECT_EQ(1, logon[0].minorOpcode);
    EXPECT_FALSE(logon[0].request.empty());
    EXPECT_EQ(0, logon[0].majorErcode);
    EXPECT_EQ(0, logon[0].minorErcode);
    kvis::data::AuthenticateUserReply flags;
    ASSERT_TRUE(flags.ParseFromString(logon[0].reply));
    EXPECT_TRUE(flags.user_name_found());
    EXPECT_TRUE(flags.user_password_decoded());
    EXPECT_TRUE(flags.user_session_inserted());

    // The log-on travelled under the zero key without a session.
    const auto logonFrames = m_server.receivedRequests();
    ASSERT_EQ(1u, logonFrames.size());
    EXPECT_EQ(3, logonFrames[0].header.majorOpcode);
    // The null id, since the fixture reset it and logOn did not keep one.
    EXPECT_EQ(DbId::m_NullId, logonFrames[0].header.sessionId);
    EXPECT_TRUE(logonFrames[0].decrypted);
    // The same fixed 112 on top of the payload as for the select below; the empty log-off is 112
    // alone.
    EXPECT_EQ(112 + logon[0].request.size(), WireSize(logonFrames[0]));

    // What the client installed is the session the stand-in opened.
    const auto sessions = m_server.sessions();
    ASSERT_EQ(1u, sessions.size());
    const standin::Session session = sessions[0];
    EXPECT_EQ(m_aliceId, session.userId);
    EXPECT_FALSE(KeyIsZero());
    // The installed key matches the server's key byte for byte, and the id and creation date come
    // from the same session.
    EXPECT_EQ(session.key, InstalledKey());
    EXPECT_EQ(session.sessionId, MessageDispatcher::getSessionId());
    EXPECT_EQ(session.creationDate, MessageDispatcher::getSessionCreationDate());
    // The pinned clock reaches the server in ISO form, with a T between the date and the time.
    EXPECT_EQ("2025-03-04T05:06:07", session.clientTimeStamp);

    // The logged-on user is alice's whole record.
    const kvis::data::User& user = LoggedOnUser();
    EXPECT_EQ(m_aliceId, user.user_id());
    // The user name is held hashed, so it is compared with the hash of "alice".
    EXPECT_EQ(TheCryptographer().hashUserName("alice"), user.user_name());
    EXPECT_EQ("Liddell", user.user_last_name());
    EXPECT_EQ("Alice", user.user_first_name());
    EXPECT_EQ("P.", user.user_middle_name());
    EXPECT_EQ(7, user.user_group_id());
    EXPECT_EQ(5, user.user_properties());
    EXPECT_EQ(11, user.user_folder_id());
    EXPECT_EQ(12, user.user_message_folder_id());
    const kvis::data::SecurityDescriptor& descriptor = user.user_security_descriptor();
    EXPECT_EQ(0x802, descriptor.audits());
    EXPECT_EQ(0xFFF, descriptor.permissions());
    EXPECT_EQ(3600, descriptor.session_duration());
    EXPECT_EQ("Europe/Paris", descriptor.active_region());
    EXPECT_EQ("08:00:00", descriptor.active_from());
    EXPECT_EQ("18:00:00", descriptor.active_to());
    // The stored password is checked through decodePassword against the hash, not compared as a
    // string.
    EXPECT_TRUE(TheCryptographer().decodePassword(TheCryptographer().hashPassword("secret"), descriptor.password()));

    // A dictionary select through a dispatcher of its own, as the console
    // loads the words, under the session key.
    m_server.clearReceivedRequests();
    const std::string select = selectAliceWords();
    const Dispatched words = dispatch(35, 1, select);
    ASSERT_TRUE(words.ok);
    EXPECT_EQ(0, words.majorErcode);
    EXPECT_EQ(0, words.minorErcode);
    EXPECT_THAT(WordsOf(words.reply), UnorderedElementsAreArray(AliceWords()));
    kvis::data::SelectDictionaryReply selectReply;
    ASSERT_TRUE(selectReply.ParseFromString(words.reply));
    EXPECT_EQ(0, selectReply.sql_diag_rec().sqlc());
    // A select leaves the session id as the log-on set it.
    EXPECT_EQ(session.sessionId, MessageDispatcher::getSessionId());

    const auto selectFrames = m_server.receivedRequests();
    ASSERT_EQ(1u, selectFrames.size());
    EXPECT_EQ(35, selectFrames[0].header.majorOpcode);
    EXPECT_EQ(1, selectFrames[0].header.minorOpcode);
    EXPECT_EQ(session.sessionId, selectFrames[0].header.sessionId);
    EXPECT_TRUE(selectFrames[0].decrypted) << "the select did not travel under the session key";
    // The server's decrypted payload equals the serialized select while the code on the wire
    // differs from it; that difference shows the payload was encrypted.
    EXPECT_EQ(select, selectFrames[0].payload);
    EXPECT_NE(select, selectFrames[0].code) << "the payload went out in the clear";
    // The select's bytes travel in code alone; body and hmac stay empty.
    EXPECT_TRUE(selectFrames[0].body.empty());
    EXPECT_TRUE(selectFrames[0].hmac.empty());
    EXPECT_EQ(112 + select.size(), WireSize(selectFrames[0]));

    // Log-off: (4, 1) down the bus under the session; the stand-in closes it.
    m_server.clearReceivedRequests();
    const std::vector<BusReply> logoff = logOff();
    ASSERT_EQ(1u, logoff.size());
    EXPECT_EQ(4, logoff[0].majorOpcode);
    EXPECT_EQ(1, logoff[0].minorOpcode);
    EXPECT_EQ(0, logoff[0].majorErcode);
    EXPECT_EQ(0, logoff[0].minorErcode);
    const auto logoffFrames = m_server.receivedRequests();
    ASSERT_EQ(1u, logoffFrames.size());
    EXPECT_EQ(session.sessionId, logoffFrames[0].header.sessionId);
    // No payload: 112 bytes, and the IV and tag carry zeros, not stray memory.
    EXPECT_EQ(112u, WireSize(logoffFrames[0]));
    EXPECT_EQ(std::string(16, '\0'), logoffFrames[0].ivec);
    EXPECT_EQ(std::string(16, '\0'), logoffFrames[0].atag);
    // The server has closed the session, and logOff cleared the client's key and user.
    EXPECT_TRUE(m_server.sessions().empty());
    EXPECT_TRUE(KeyIsZero());
    EXPECT_TRUE(NoUser());
}

TEST_F(E2eTransportSessionTest, SecondLogOnCarriesTheEndedSessionsIdAndOpensANewSession)
{
    ASSERT_NO_FATAL_FAILURE(logOnAlice());
    const int firstSessionId = MessageDispatcher::getSessionId();
    const std::string firstKey = InstalledKey();
    // Only the effects of the log-off matter here, not its replies.
    logOff();
    ASSERT_TRUE(m_server.sessions().empty());
    EXPECT_EQ(firstSessionId, MessageDispatcher::getSessionId()) << "log-off does not reset the session id";

    // The log-on goes out under the zero key with the id of a session the
    // server no longer knows; the server must not refuse it for that.
    m_server.clearReceivedRequests();
    // true keeps the ended session's id, so it goes out in the request header.
    const std::vector<BusReply> replies = logOn("alice", "secret", true);
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(0, replies[0].majorErcode);
    EXPECT_EQ(0, replies[0].minorErcode);
    const auto frames = m_server.receivedRequests();
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(firstSessionId, frames[0].header.sessionId);
    EXPECT_TRUE(frames[0].decrypted);

    const auto sessions = m_server.sessions();
    ASSERT_EQ(1u, sessions.size());
    // A new id and a new key: nothing of the first session is reused.
    EXPECT_NE(firstSessionId, sessions[0].sessionId);
    EXPECT_EQ(sessions[0].sessionId, MessageDispatcher::getSessionId());
    EXPECT_EQ(sessions[0].key, InstalledKey());
    EXPECT_NE(firstKey, InstalledKey());
    EXPECT_EQ(m_aliceId, LoggedOnUser().user_id());

    // The select shows that the new key and id work.
    const Dispatched words = dispatch(35, 1, selectAliceWords());
    ASSERT_TRUE(words.ok);
    EXPECT_EQ(0, words.majorErcode);
    EXPECT_THAT(WordsOf(words.reply), UnorderedElementsAreArray(AliceWords()));
}

TEST_F(E2eTransportSessionTest, RefusedLogOnComesUpWithTheServersCodeAndInstallsNothing)
{
    struct Case
    {
        const char* what;
        const char* name;
        const char* password;
        int majorErcode;
        bool userNameFound;
    };
    // Only the unknown user clears user_name_found. Both cases expect the password and session
    // flags false and a zero minor code.
    const Case cases[] = {
        {"a wrong password", "alice", "wrong", 63, true},
        {"an unknown user", "nobody", "secret", 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // logOn resets the session id each time, so the second case also starts from the null id.
        // It needs the first case to leave no server session behind.
        const std::vector<BusReply> replies = logOn(c.name, c.password);
        ASSERT_EQ(1u, replies.size());
        EXPECT_EQ(3, replies[0].majorOpcode);
        EXPECT_EQ(c.majorErcode, replies[0].majorErcode);
        EXPECT_EQ(0, replies[0].minorErcode);
        // The flags tell the console which step failed.
        kvis::data::AuthenticateUserReply flags;
        ASSERT_TRUE(flags.ParseFromString(replies[0].reply));
        EXPECT_EQ(c.userNameFound, flags.user_name_found());
        EXPECT_FALSE(flags.user_password_decoded());
        EXPECT_FALSE(flags.user_session_inserted());
        // A refusal still carries the server's diagnostic message.
        EXPECT_FALSE(flags.sql_diag_rec().sqlm().empty());
        expectNothingInstalled();
        // Unlike a log-on answered with other codes, a refusal leaves the null session id in
        // place.
        EXPECT_EQ(DbId::m_NullId, MessageDispatcher::getSessionId());
        EXPECT_TRUE(m_server.sessions().empty());
    }
}

TEST_F(E2eTransportSessionTest, RequestUnderAnUnknownSessionIsRefusedWithTheServersCode)
{
    struct Case
    {
        const char* what;
        // true: the server forgets the session while the client still holds
        // its key; false: the client logs off.
        bool droppedByTheServer;
    };
    const Case cases[] = {
        {"after the log-off", false},
        {"dropped by the server while the client holds its key", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // logOnAlice asserts exactly one server session. Each case must therefore end with none,
        // which both the log-off and the deletion give.
        ASSERT_NO_FATAL_FAILURE(logOnAlice());
        const int sessionId = MessageDispatcher::getSessionId();
        // Deleting from the server's store leaves the client's key and id in place, while logOff
        // clears the client's key and user.
        if (c.droppedByTheServer)
            m_server.store().deleteSession(sessionId);
        else
            logOff();

        const std::string select = selectAliceWords();
        // Through the bus the refusal comes up as 66, with the request echoed and no reply.
        const std::vector<BusReply> replies = send(35, 1, select);
        ASSERT_EQ(1u, replies.size());
        EXPECT_EQ(35, replies[0].majorOpcode);
        EXPECT_EQ(select, replies[0].request);
        EXPECT_EQ(66, replies[0].majorErcode);
        EXPECT_EQ(0, replies[0].minorErcode);
        EXPECT_TRUE(replies[0].reply.empty());

        const Dispatched direct = dispatch(35, 1, select);
        EXPECT_TRUE(direct.ok) << "a refusal is still a reply";
        EXPECT_EQ(66, direct.majorErcode);
        EXPECT_EQ(0, direct.minorErcode);
        // A refusal leaves the client's session id untouched.
        EXPECT_EQ(sessionId, MessageDispatcher::getSessionId());
    }
}

TEST_F(E2eTransportSessionTest, OtherErrorCodesComeUpWithTheDecryptedPayload)
{
    struct Case
    {
        std::pair<int, int> onTheWire;
        std::pair<int, int> read;
    };
    // A 1 on the wire reads as 0, each code on its own, so that (1, 1) stays
    // free to mean "no reply".
    const Case cases[] = {
        {{20, 3}, {20, 3}},
        {{1, 5}, {0, 5}},
        {{5, 1}, {5, 0}},
        {{1, 1}, {0, 0}},
    };
    // One log-on serves all cases; only the fault switches change between them.
    ASSERT_NO_FATAL_FAILURE(logOnAlice());
    const int sessionId = MessageDispatcher::getSessionId();
    const std::string select = selectAliceWords();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.onTheWire.first << ", " << c.onTheWire.second << ")");
        standin::FaultSwitches faults;
        // Limited to major opcode 35, so the log-on and other traffic are not affected. Each case
        // sets fresh switches before its two exchanges.
        faults.onlyForMajor = 35;
        faults.ercodes = c.onTheWire;
        m_server.setFaults(faults);

        const std::vector<BusReply> replies = send(35, 1, select);
        ASSERT_EQ(1u, replies.size());
        // For (1, 5) on the wire, the major reads 0 and the minor stays 5, on the bus and from the
        // dispatcher alike.
        EXPECT_EQ(c.read.first, replies[0].majorErcode);
        EXPECT_EQ(c.read.second, replies[0].minorErcode);
        // The payload is still decrypted and parsed despite the non-zero codes.
        EXPECT_THAT(WordsOf(replies[0].reply), UnorderedElementsAreArray(AliceWords()));

        const Dispatched direct = dispatch(35, 1, select);
        EXPECT_TRUE(direct.ok);
        EXPECT_EQ(c.read.first, direct.majorErcode);
        EXPECT_EQ(c.read.second, direct.minorErcode);
        EXPECT_THAT(WordsOf(direct.reply), UnorderedElementsAreArray(AliceWords()));
        EXPECT_EQ(sessionId, MessageDispatcher::getSessionId());
    }
}

TEST_F(E2eTransportSessionTest, LogOnAnsweredWithOtherCodesAdoptsTheFramesSessionIdAndInstallsNothingElse)
{
    standin::FaultSwitches faults;
    // Only the log-on is answered with (20, 3).
    faults.onlyForMajor = 3;
    faults.ercodes = std::make_pair(20, 3);
    m_server.setFaults(faults);

    const std::vector<BusReply> replies = logOn("alice", "secret");
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(20, replies[0].majorErcode);
    EXPECT_EQ(3, replies[0].minorErcode);
    kvis::data::AuthenticateUserReply flags;
    // EXPECT rather than ASSERT, so the checks below still run if the reply does not parse.
    EXPECT_TRUE(flags.ParseFromString(replies[0].reply));
    // Key, user and creation date stay unset, yet the frame's session id is adopted, as checked
    // below.
    expectNothingInstalled();

    // The frame's session id is the one the stand-in opened.
    const auto sessions = m_server.sessions();
    ASSERT_EQ(1u, sessions.size());
    EXPECT_NE(DbId::m_NullId, sessions[0].sessionId);
    EXPECT_EQ(sessions[0].sessionId, MessageDispatcher::getSessionId());
}

TEST_F(E2eTransportSessionTest, ClosedPortFailsAtOnceAndKeepsTheSession)
{
    // A log-on that reaches nobody.
    useClosedPort();
    const std::vector<BusReply> logon = logOn("alice", "secret");
    ExpectNoTimeOut(m_sendWaits);
    ASSERT_EQ(1u, logon.size());
    EXPECT_EQ(3, logon[0].majorOpcode);
    EXPECT_FALSE(logon[0].request.empty());
    // A server that cannot be reached comes up the bus as (-1, 1), with the request echoed and no
    // reply. A direct dispatcher reports (1, 1) with ok false.
    EXPECT_EQ(-1, logon[0].majorErcode);
    EXPECT_EQ(1, logon[0].minorErcode);
    EXPECT_TRUE(logon[0].reply.empty());
    expectNothingInstalled();
    EXPECT_EQ(DbId::m_NullId, MessageDispatcher::getSessionId());

    // A session whose server went away.
    useStandin();
    // Back to the real port to open a proper session, then the closed port again to show that a
    // transport failure leaves the session in place.
    ASSERT_NO_FATAL_FAILURE(logOnAlice());
    const int sessionId = MessageDispatcher::getSessionId();
    const std::string key = InstalledKey();
    useClosedPort();
    const std::string select = selectAliceWords();

    const Dispatched direct = dispatch(35, 1, select);
    ExpectNoTimeOut(direct.waits);
    EXPECT_FALSE(direct.ok);
    EXPECT_EQ(1, direct.majorErcode);
    EXPECT_EQ(1, direct.minorErcode);
    EXPECT_TRUE(direct.reply.empty());

    const std::vector<BusReply> replies = send(35, 1, select);
    ExpectNoTimeOut(m_sendWaits);
    ASSERT_EQ(1u, replies.size());
    EXPECT_EQ(select, replies[0].request);
    EXPECT_EQ(-1, replies[0].majorErcode);
    EXPECT_EQ(1, replies[0].minorErcode);
    EXPECT_TRUE(replies[0].reply.empty());

    // Neither failure touched the session id, the key or the user.
    EXPECT_EQ(sessionId, MessageDispatcher::getSessionId());
    EXPECT_EQ(key, InstalledKey());
    EXPECT_EQ(m_aliceId, LoggedOnUser().user_id());

    // Back at the server, the session goes on.
    useStandin();
    // The same session works again without a new log-on.
    const Dispatched again = dispatch(35, 1, select);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(0, again.majorErcode);
    EXPECT_THAT(WordsOf(again.reply), UnorderedElementsAreArray(AliceWords()));
}

} // namespace
