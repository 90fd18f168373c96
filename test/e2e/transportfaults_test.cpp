#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QObject>
#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "authenticateuserreply3.pb.h"
#include "clock.h"
#include "messagedispatcher.h"
#include "messagehmac.h"
#include "pollwatch.h"
#include "registry.h"
#include "scopedoverride.h"

#include "transportfixture.h"

using e2e::BusReply;
using e2e::Dispatched;
using standin::FaultSwitches;
using ::testing::UnorderedElementsAreArray;

namespace {

const kvis::data::User& LoggedOnUser()
{
    return ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser();
}

// A misbehaving reply, and the error codes a caller of the dispatcher is left
// with: (1, 1) when no usable reply came, the header's own when the frame broke
// off after it.
struct FrameFault
{
    const char* what;
    std::function<void(FaultSwitches&)> set;
    std::pair<int, int> dispatcherCodes;
};

const std::pair<int, int> NO_REPLY{1, 1};

std::vector<FrameFault> FrameFaults()
{
    return {
        {"nothing of the header", [](FaultSwitches& f) { f.closeAfterHeaderBytes = 0; }, NO_REPLY},
        {"40 header bytes", [](FaultSwitches& f) { f.closeAfterHeaderBytes = 40; }, NO_REPLY},
        {"79 header bytes", [](FaultSwitches& f) { f.closeAfterHeaderBytes = 79; }, NO_REPLY},
        {"a connection closed inside the code part", [](FaultSwitches& f) { f.closeInsideCode = true; }, {0, 0}},
        {"a wrong tag", [](FaultSwitches& f) { f.wrongTag = true; }, NO_REPLY},
        {"a payload under another key", [](FaultSwitches& f) { f.anotherKey = true; }, NO_REPLY},
        {"no answer at all", [](FaultSwitches& f) { f.neverAnswer = true; }, NO_REPLY},
        {"a code part of 0xFFFFFFF0 bytes", [](FaultSwitches& f) { f.hugeLengths = true; }, NO_REPLY},
        {"a 12-byte IV part", [](FaultSwitches& f) { f.ivecLength = 12; }, NO_REPLY},
        {"a 32-byte IV part", [](FaultSwitches& f) { f.ivecLength = 32; }, NO_REPLY},
        {"a 12-byte tag part", [](FaultSwitches& f) { f.atagLength = 12; }, NO_REPLY},
        {"a 32-byte tag part", [](FaultSwitches& f) { f.atagLength = 32; }, NO_REPLY},
        {"a plaintext body part", [](FaultSwitches& f) { f.bodyPart = "plain"; }, NO_REPLY},
        {"an HMAC part over the client's bound",
         [](FaultSwitches& f) { f.hmacPart = std::string(MessageHmac::MAX_HMAC_LENGTH + 1, 'H'); }, NO_REPLY},
    };
}

// Alice logged on; her session as the stand-in keeps it.
class E2eTransportFaultsTest : public e2e::TransportFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(logOnAlice());
        m_session = m_server.sessions().at(0);
    }

    void setFaultsOnSelect(const std::function<void(FaultSwitches&)>& set)
    {
        FaultSwitches faults;
        faults.onlyForMajor = 35;
        set(faults);
        m_server.setFaults(faults);
    }

    // Session id, key and user are those of the log-on.
    void expectSessionKept()
    {
        EXPECT_EQ(m_session.sessionId, MessageDispatcher::getSessionId());
        EXPECT_EQ(m_session.key, InstalledKey());
        EXPECT_EQ(m_aliceId, LoggedOnUser().user_id());
    }

    void expectSoundSelect()
    {
        const Dispatched sound = dispatch(35, 1, selectAliceWords());
        ASSERT_TRUE(sound.ok);
        EXPECT_EQ(0, sound.majorErcode);
        EXPECT_EQ(0, sound.minorErcode);
        EXPECT_THAT(WordsOf(sound.reply), UnorderedElementsAreArray(AliceWords()));
    }

    standin::Session m_session;
};

// Logged off, as the console leaves things before a log-on.
class E2eLogonFaultsTest : public e2e::TransportFixture
{
protected:
    void setFaultsOnLogOn(const std::function<void(FaultSwitches&)>& set)
    {
        FaultSwitches faults;
        faults.onlyForMajor = 3;
        set(faults);
        m_server.setFaults(faults);
    }

    // The failed log-on left the key zero and no user, and did not touch the
    // creation date an earlier session left.
    void expectNothingInstalled(const std::string& creationDateBefore)
    {
        EXPECT_TRUE(KeyIsZero());
        EXPECT_TRUE(NoUser());
        EXPECT_EQ(creationDateBefore, MessageDispatcher::getSessionCreationDate());
    }

    // A clean log-on right after installs the whole session: the failed one
    // left nothing behind that gets in the way.
    void expectSoundLogOn()
    {
        m_server.clearFaults();
        const std::vector<BusReply> replies = logOn("alice", "secret");
        ASSERT_EQ(1u, replies.size());
        EXPECT_EQ(0, replies[0].majorErcode);
        EXPECT_FALSE(KeyIsZero());
        EXPECT_EQ(m_aliceId, LoggedOnUser().user_id());
        bool keyIsAStandinSession = false;
        for (const standin::Session& session : m_server.sessions())
            keyIsAStandinSession = keyIsAStandinSession
                || (session.key == InstalledKey() && session.sessionId == MessageDispatcher::getSessionId());
        EXPECT_TRUE(keyIsAStandinSession);
    }
};

TEST_F(E2eTransportFaultsTest, BrokenRepliesFailWithinTheTimeOutAndKeepTheSession)
{
    const std::string select = selectAliceWords();
    for (const FrameFault& fault : FrameFaults()) {
        SCOPED_TRACE(fault.what);
        setFaultsOnSelect(fault.set);

        // Down the bus: exactly one reply, "no usable reply".
        const std::vector<BusReply> replies = send(35, 1, select);
        ExpectAtMostOneLoweredTimeOut(m_sendWaits);
        ASSERT_EQ(1u, replies.size());
        EXPECT_EQ(35, replies[0].majorOpcode);
        EXPECT_EQ(1, replies[0].minorOpcode);
        EXPECT_EQ(select, replies[0].request);
        EXPECT_EQ(-1, replies[0].majorErcode);
        EXPECT_EQ(1, replies[0].minorErcode);
        EXPECT_TRUE(replies[0].reply.empty());

        // A dispatcher of one's own: false, its failure codes, no reply.
        const Dispatched direct = dispatch(35, 1, select);
        ExpectAtMostOneLoweredTimeOut(direct.waits);
        EXPECT_FALSE(direct.ok);
        EXPECT_EQ(fault.dispatcherCodes.first, direct.majorErcode);
        EXPECT_EQ(fault.dispatcherCodes.second, direct.minorErcode);
        EXPECT_TRUE(direct.reply.empty());

        expectSessionKept();
        m_server.clearFaults();
        expectSoundSelect();
    }
}

// Faults that cost a time-out, each armed on the dictionary select.
std::vector<std::pair<const char*, FaultSwitches>> TimeOutFaults()
{
    FaultSwitches trickle = FaultSwitches::Arm(standin::ReplyFault::Trickle, 35);
    // A byte every tenth of a second: each wait is well inside the time-out,
    // the whole reply would take many.
    trickle.trickleBytesPerSecond = 10;
    return {
        {"no answer at all", FaultSwitches::Arm(standin::ReplyFault::NeverAnswer, 35)},
        {"a trickled reply", trickle},
        {"the largest code part announced, then silence",
         FaultSwitches::Arm(standin::ReplyFault::AnnounceThenSilence, 35)},
    };
}

// One user operation of three exchanges, as a listing sends them, under a
// server that would cost each of them a time-out: the first waits, the other
// two fail at once without reaching the server, and so does a direct exchange
// of the same operation. The next operation waits for the server again.
TEST_F(E2eTransportFaultsTest, AfterATimeOutTheRestOfTheOperationFailsAtOnce)
{
    const std::string select = selectAliceWords();
    for (const auto& [what, faults] : TimeOutFaults()) {
        SCOPED_TRACE(what);
        m_server.setFaults(faults);
        m_server.clearReceivedRequests();

        BeginOperation();
        m_replies.clear();
        const testing_support::PollWatch watch;
        for (int i = 0; i < 3; ++i)
            emit m_requester.deliverRequest(35, 1, select);
        // The first exchange waited for the server, within the lowered
        // time-outs; the other two asked for no wait at all.
        EXPECT_GE(watch.waits(), 1);
        ExpectAtMostOneLoweredTimeOut({watch.waits(), watch.waitsRunOut(), watch.longestWait()});
        ASSERT_EQ(3u, m_replies.size());
        for (const BusReply& reply : m_replies) {
            EXPECT_EQ(-1, reply.majorErcode);
            EXPECT_EQ(1, reply.minorErcode);
            EXPECT_TRUE(reply.reply.empty());
        }
        EXPECT_EQ(1u, m_server.receivedRequests().size());
        EXPECT_TRUE(MessageDispatcher::isFailingFast());

        MessageDispatcher direct(35, 1, select);
        EXPECT_FALSE(direct.dispatch());
        EXPECT_EQ(1, direct.getMajorErcode());
        EXPECT_EQ(1, direct.getMinorErcode());
        EXPECT_EQ(1u, m_server.receivedRequests().size());

        expectSessionKept();
        m_server.clearFaults();
        expectSoundSelect();
        EXPECT_FALSE(MessageDispatcher::isFailingFast());
    }
}

// The user's next key or mouse button starts another operation; a mouse that
// only moves does not. (Bare events to a bare object: what the application
// sees pass, without input devices that outlive it at exit.)
TEST_F(E2eTransportFaultsTest, TheUsersNextKeyOrButtonEndsFailingFast)
{
    QObject target;
    const std::pair<QEvent::Type, bool> cases[] = {
        {QEvent::KeyPress, true},
        {QEvent::MouseButtonPress, true},
        {QEvent::MouseButtonDblClick, true},
        {QEvent::MouseMove, false},
        {QEvent::KeyRelease, false},
    };
    m_server.setFaults(FaultSwitches::Arm(standin::ReplyFault::NeverAnswer, 35));
    for (const auto& [type, ends] : cases) {
        SCOPED_TRACE(type);
        ASSERT_FALSE(send(35, 1, selectAliceWords()).empty());
        ASSERT_TRUE(MessageDispatcher::isFailingFast());
        QEvent event(type);
        QCoreApplication::sendEvent(&target, &event);
        EXPECT_EQ(!ends, MessageDispatcher::isFailingFast());
        MessageDispatcher::stopFailingFast();
    }
}

// Every exchange shows the wait cursor while it waits: those of the bus and
// those that windows and dialogs run themselves.
TEST_F(E2eTransportFaultsTest, ExchangesShowTheWaitCursorWhileTheyWait)
{
    // Frames read the clock while their exchange runs.
    class CursorWatchingClock : public utils::Clock
    {
    public:
        explicit CursorWatchingClock(const utils::Clock& time)
            : m_time(time)
            , m_inUse(*this)
        {
        }
        TimePoint now() const override
        {
            const QCursor* cursor = QApplication::overrideCursor();
            m_seen = m_seen || (cursor && cursor->shape() == Qt::WaitCursor);
            return m_time.now();
        }
        bool takeSeen()
        {
            const bool seen = m_seen;
            m_seen = false;
            return seen;
        }

    private:
        const utils::Clock& m_time;
        mutable bool m_seen = false;
        testing_support::ScopedOverride<utils::Clock> m_inUse;
    };
    CursorWatchingClock clock(m_clock);
    const std::string select = selectAliceWords();
    send(35, 1, select);
    EXPECT_TRUE(clock.takeSeen()) << "down the bus";
    dispatch(35, 1, select);
    EXPECT_TRUE(clock.takeSeen()) << "a dispatcher of one's own";
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
}

TEST_F(E2eTransportFaultsTest, TolerableReplyVariantsAreServed)
{
    const FrameFault variants[] = {
        {"a big-endian header", [](FaultSwitches& f) { f.bigEndianHeader = true; }, {0, 0}},
        {"an HMAC part", [](FaultSwitches& f) { f.hmacPart = std::string(40, 'H'); }, {0, 0}},
        {"an HMAC part at the client's bound",
         [](FaultSwitches& f) { f.hmacPart = std::string(MessageHmac::MAX_HMAC_LENGTH, 'H'); }, {0, 0}},
    };
    const std::string select = selectAliceWords();
    for (const FrameFault& variant : variants) {
        SCOPED_TRACE(variant.what);
        setFaultsOnSelect(variant.set);

        const std::vector<BusReply> replies = send(35, 1, select);
        ASSERT_EQ(1u, replies.size());
        EXPECT_EQ(0, replies[0].majorErcode);
        EXPECT_EQ(0, replies[0].minorErcode);
        EXPECT_THAT(WordsOf(replies[0].reply), UnorderedElementsAreArray(AliceWords()));

        const Dispatched direct = dispatch(35, 1, select);
        EXPECT_TRUE(direct.ok);
        EXPECT_EQ(variant.dispatcherCodes.first, direct.majorErcode);
        EXPECT_EQ(variant.dispatcherCodes.second, direct.minorErcode);
        EXPECT_THAT(WordsOf(direct.reply), UnorderedElementsAreArray(AliceWords()));
        expectSessionKept();
    }
}

TEST_F(E2eLogonFaultsTest, BrokenLogOnRepliesComeUpAsNoReplyAndInstallNothing)
{
    for (const FrameFault& fault : FrameFaults()) {
        SCOPED_TRACE(fault.what);
        setFaultsOnLogOn(fault.set);

        // A session opened now would carry a creation date of its own.
        m_clock.advance(std::chrono::seconds(1));
        const std::string creationDate = MessageDispatcher::getSessionCreationDate();
        const std::vector<BusReply> replies = logOn("alice", "secret");
        ExpectAtMostOneLoweredTimeOut(m_sendWaits);
        ASSERT_EQ(1u, replies.size());
        EXPECT_EQ(3, replies[0].majorOpcode);
        EXPECT_FALSE(replies[0].request.empty());
        EXPECT_EQ(-1, replies[0].majorErcode);
        // A reply that arrived whole but does not decrypt is told apart from
        // none at all, so that the console can say which.
        const bool undecryptable = fault.what == std::string("a wrong tag")
                                   || fault.what == std::string("a payload under another key");
        EXPECT_EQ(undecryptable ? 2 : 1, replies[0].minorErcode);
        EXPECT_TRUE(replies[0].reply.empty());
        expectNothingInstalled(creationDate);

        expectSoundLogOn();
    }
}

TEST_F(E2eLogonFaultsTest, SpoiltSessionItemsRefuseTheLogOnWholesale)
{
    const std::pair<const char*, std::function<void(FaultSwitches&)>> faults[] = {
        {"a 33-character key text", [](FaultSwitches& f) { f.shortKeyText = true; }},
        {"a key text with non-hexadecimal digits", [](FaultSwitches& f) { f.nonHexKey = true; }},
        {"a session id without digits", [](FaultSwitches& f) { f.badSessionId = true; }},
        {"a user number field without digits", [](FaultSwitches& f) { f.badNumberField = true; }},
        {"an item length larger than its bytes", [](FaultSwitches& f) { f.lengthMismatch = true; }},
    };
    for (const auto& [what, set] : faults) {
        SCOPED_TRACE(what);
        setFaultsOnLogOn(set);

        // A session opened now would carry a creation date of its own.
        m_clock.advance(std::chrono::seconds(1));
        const std::string creationDate = MessageDispatcher::getSessionCreationDate();
        const std::vector<BusReply> replies = logOn("alice", "secret");
        ASSERT_EQ(1u, replies.size());
        EXPECT_EQ(3, replies[0].majorOpcode);
        EXPECT_FALSE(replies[0].request.empty());
        EXPECT_EQ(80, replies[0].majorErcode);
        EXPECT_EQ(1, replies[0].minorErcode);
        EXPECT_TRUE(replies[0].reply.empty());
        expectNothingInstalled(creationDate);

        expectSoundLogOn();
    }
}

TEST_F(E2eLogonFaultsTest, FalseFlagComesUpForTheConsoleAndInstallsNothing)
{
    using Flag = FaultSwitches::LogonFlag;
    const std::pair<const char*, Flag> flags[] = {
        {"user_name_found false", Flag::UserNameFound},
        {"user_password_decoded false", Flag::UserPasswordDecoded},
        {"user_session_inserted false", Flag::UserSessionInserted},
    };
    for (const auto& [what, flag] : flags) {
        SCOPED_TRACE(what);
        setFaultsOnLogOn([flag = flag](FaultSwitches& f) { f.falseFlag = flag; });

        // The server said (0, 0): the reply goes up as it came, and the
        // console reads the flag to tell the user which step failed.
        // A session opened now would carry a creation date of its own.
        m_clock.advance(std::chrono::seconds(1));
        const std::string creationDate = MessageDispatcher::getSessionCreationDate();
        const std::vector<BusReply> replies = logOn("alice", "secret");
        ASSERT_EQ(1u, replies.size());
        EXPECT_EQ(0, replies[0].majorErcode);
        EXPECT_EQ(0, replies[0].minorErcode);
        kvis::data::AuthenticateUserReply reply;
        ASSERT_TRUE(reply.ParseFromString(replies[0].reply));
        EXPECT_EQ(flag != Flag::UserNameFound, reply.user_name_found());
        EXPECT_EQ(flag != Flag::UserPasswordDecoded, reply.user_password_decoded());
        EXPECT_EQ(flag != Flag::UserSessionInserted, reply.user_session_inserted());
        expectNothingInstalled(creationDate);

        expectSoundLogOn();
    }
}

} // namespace
