#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <gtest/gtest.h>

#include "cryptographer.h"
#include "eventlogcapture.h"
#include "allocationwatch.h"
#include "loopbackpeer.h"
#include "message.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "opensslruntimeerror.h"
#include "pollwatch.h"
#include "randombytes.h"
#include "refusingport.h"
#include "replyframe.h"
#include "scopedclock.h"
#include "scopedserver.h"
#include "scopedsetting.h"

using namespace std::chrono_literals;
using networktest::EventLogCapture;
using networktest::GcmDecrypt;
using testing_support::AllocationWatch;
using networktest::LoopbackPeer;
using networktest::PeerAction;
using networktest::ReplyFrame;
using networktest::WireInt;
using testing_support::PollWatch;

namespace {

const std::string KEY("\x3c\x11\x8a\x70\x05\xe2\x9b\x44\x61\xd0\x2f\x7e\xa3\x58\xc6\x19", 16);
const std::string ZERO_KEY(16, '\0');
const int SESSION = 700123;

void InstallSessionKey(const std::string& key)
{
    std::memcpy(ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->getEkey(), key.data(), 16);
}

// A port on 127.0.0.1 where nothing listens.
unsigned short ClosedPort()
{
    static const testing_support::RefusingPort refusing;
    return refusing.port();
}

class MessageDispatcherTest : public ::testing::Test
{
protected:
    static constexpr std::chrono::milliseconds LOWERED{300};

    // The cases point the dispatcher at peers of their own; whatever they
    // did, the server it pointed at before is put back.
    const testing_support::ScopedServer m_keptServer;

    static void SetUpTestSuite()
    {
        // As in the program: a peer that hangs up must not kill the process.
        std::signal(SIGPIPE, SIG_IGN);
    }

    void SetUp() override
    {
        // Short enough that a stalled peer costs a fraction of a second.
        MessageChannel::setTimeouts(LOWERED, LOWERED);
        InstallSessionKey(KEY);
        MessageDispatcher::setServerName("127.0.0.1");
        MessageDispatcher::setSessionId(SESSION);
    }

    void TearDown() override
    {
        MessageChannel::resetTimeouts();
        ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->clear();
    }

    static void Use(const LoopbackPeer& peer) { MessageDispatcher::setServerPort(peer.port()); }

    // A well-formed reply carrying `payload` under the session key.
    static ReplyFrame Reply(const std::string& payload, int majorErcode = 0, int minorErcode = 0,
                            int sessionId = 4711)
    {
        ReplyFrame reply;
        reply.majorOpcode = 37;
        reply.minorOpcode = -35;
        reply.majorErcode = majorErcode;
        reply.minorErcode = minorErcode;
        reply.sessionId = sessionId;
        reply.encrypt(payload, KEY);
        return reply;
    }

    testing_support::ScopedClock m_clock{"2025-06-01 12:34:56"};
};

TEST_F(MessageDispatcherTest, RequestFrameIsTheHeaderThenIvTagAndCiphertextOfThePayload)
{
    for (const std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(100), std::size_t(65536)})
    {
        SCOPED_TRACE(size);
        std::string payload(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            payload[i] = static_cast<char>(i % 251);
        MessageDispatcher::setSessionId(SESSION);
        LoopbackPeer peer(PeerAction::Answer(Reply("ok").bytes()));
        Use(peer);

        MessageDispatcher dispatcher(37, -35, payload);
        ASSERT_TRUE(dispatcher.dispatch());

        const auto requests = peer.requests();
        ASSERT_EQ(1u, requests.size());
        const std::string& frame = requests[0];
        ASSERT_EQ(112 + size, frame.size());
        const std::uint32_t expected[] = {1, SESSION, 0, 1, 0, 37, static_cast<std::uint32_t>(-35), 1, 1,
                                          2025, 6, 1, 12, 34, 56,
                                          0, 16, 16, static_cast<std::uint32_t>(size), 0};
        for (int field = 0; field < 20; ++field)
            EXPECT_EQ(expected[field], WireInt(frame, 4 * field)) << "header offset " << 4 * field;

        const std::string ivec = frame.substr(80, 16);
        const std::string atag = frame.substr(96, 16);
        const std::string code = frame.substr(112);
        if (size == 0)
        {
            EXPECT_EQ(std::string(16, '\0'), ivec);
            EXPECT_EQ(std::string(16, '\0'), atag);
        }
        else
        {
            const auto plain = GcmDecrypt(code, KEY, ivec.substr(0, 12), atag);
            ASSERT_TRUE(plain.has_value());
            EXPECT_EQ(payload, *plain);
        }
    }
}

TEST_F(MessageDispatcherTest, ReplyYieldsItsErrorCodesPayloadAndSessionId)
{
    struct Case
    {
        int wireMajor, wireMinor;
        int major, minor;
        bool noEr;
    };
    // The error code 1 reads as 0, each of the two on its own, so that (1, 1)
    // stays free to mean "no reply".
    const Case cases[] = {
        {0, 0, 0, 0, true}, {1, 5, 0, 5, false}, {1, 1, 0, 0, true},
        {20, 3, 20, 3, false}, {5, 1, 5, 0, false}, {66, 0, 66, 0, false},
    };
    int sessionId = 5000;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "(" << c.wireMajor << ", " << c.wireMinor << ")");
        ++sessionId;
        LoopbackPeer peer(PeerAction::Answer(Reply("reply record", c.wireMajor, c.wireMinor, sessionId).bytes()));
        Use(peer);

        MessageDispatcher dispatcher(37, 1, "request record");
        EXPECT_TRUE(dispatcher.dispatch());
        EXPECT_EQ(c.major, dispatcher.getMajorErcode());
        EXPECT_EQ(c.minor, dispatcher.getMinorErcode());
        EXPECT_EQ(c.noEr, dispatcher.noEr());
        EXPECT_EQ("reply record", dispatcher.getReply());
        EXPECT_EQ(sessionId, MessageDispatcher::getSessionId());
    }
}

// The server's code for a session it does not know stays the word of the
// last reply: any other code ends it, an exchange with no reply leaves it.
TEST_F(MessageDispatcherTest, TheLastReplySaysWhetherTheServerEndedTheSession)
{
    struct Step
    {
        const char* name;
        PeerAction action;
        bool ended;
    };
    const Step steps[] = {
        {"refused for its session", PeerAction::Answer(Reply("", 66, 0).bytes()), true},
        {"no reply", PeerAction::Stall(), true},
        {"refused otherwise", PeerAction::Answer(Reply("", 20, 3).bytes()), false},
        {"refused for its session again", PeerAction::Answer(Reply("", 66, 0).bytes()), true},
        {"answered", PeerAction::Answer(Reply("reply record").bytes()), false},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        LoopbackPeer peer(step.action);
        Use(peer);
        MessageDispatcher dispatcher(37, 1, "request record");
        dispatcher.dispatch();
        MessageDispatcher::stopFailingFast();
        EXPECT_EQ(step.ended, MessageDispatcher::sessionEndedByServer());
    }
}

TEST_F(MessageDispatcherTest, BigEndianReplyHeaderIsByteSwapped)
{
    ReplyFrame reply = Reply("from a big-endian server", 20, 3, 0x01020304);
    reply.bigEndian = true;
    LoopbackPeer peer(PeerAction::Answer(reply.bytes()));
    Use(peer);

    MessageDispatcher dispatcher(50, 1, "request");
    ASSERT_TRUE(dispatcher.dispatch());
    EXPECT_EQ(20, dispatcher.getMajorErcode());
    EXPECT_EQ(3, dispatcher.getMinorErcode());
    EXPECT_EQ(0x01020304, MessageDispatcher::getSessionId());
    EXPECT_EQ("from a big-endian server", dispatcher.getReply());
}

TEST_F(MessageDispatcherTest, ErrorOnlyReplyAndUnverifiedHmacPartAreAccepted)
{
    ReplyFrame errorOnly = Reply("", 66, 0, 8001);
    ReplyFrame withHmac = Reply("payload", 0, 0, 8002);
    withHmac.hmac = std::string(40, 'F');
    LoopbackPeer peer({PeerAction::Answer(errorOnly.bytes()), PeerAction::Answer(withHmac.bytes())});
    Use(peer);

    MessageDispatcher first(53, 1, "update");
    EXPECT_TRUE(first.dispatch());
    EXPECT_EQ(66, first.getMajorErcode());
    EXPECT_EQ("", first.getReply());
    EXPECT_EQ(8001, MessageDispatcher::getSessionId());

    MessageDispatcher second(53, 1, "update");
    EXPECT_TRUE(second.dispatch());
    EXPECT_TRUE(second.noEr());
    EXPECT_EQ("payload", second.getReply());
    EXPECT_EQ(8002, MessageDispatcher::getSessionId());
}

TEST_F(MessageDispatcherTest, LogOnTravelsUnderTheZeroKeyBothWays)
{
    ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->clear();
    ReplyFrame reply;
    reply.sessionId = 9001;
    reply.encrypt("log-on reply", ZERO_KEY);
    LoopbackPeer peer(PeerAction::Answer(reply.bytes()));
    Use(peer);

    MessageDispatcher dispatcher(3, 1, "log-on request");
    ASSERT_TRUE(dispatcher.dispatch());
    EXPECT_EQ("log-on reply", dispatcher.getReply());

    const std::string frame = peer.requests().at(0);
    EXPECT_EQ(static_cast<std::uint32_t>(SESSION), WireInt(frame, 4)); // the previous session's id
    const auto plain = GcmDecrypt(frame.substr(112), ZERO_KEY, frame.substr(80, 12), frame.substr(96, 16));
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ("log-on request", *plain);
}

TEST_F(MessageDispatcherTest, NoUsableReplyLeavesOneOneAndTheSessionId)
{
    struct Case
    {
        const char* name;
        std::string reply;
    };
    ReplyFrame tampered = Reply("payload", 0, 0, 1234);
    tampered.atag[5] ^= 0x20;
    ReplyFrame otherKey;
    otherKey.sessionId = 1235;
    otherKey.encrypt("payload", std::string("another key 16 b", 16));
    const Case cases[] = {
        {"tag altered", tampered.bytes()},
        {"encrypted under another key", otherKey.bytes()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackPeer peer(PeerAction::Answer(c.reply));
        Use(peer);
        MessageDispatcher dispatcher(37, 1, "request");
        EXPECT_FALSE(dispatcher.dispatch());
        EXPECT_EQ(1, dispatcher.getMajorErcode());
        EXPECT_EQ(1, dispatcher.getMinorErcode());
        EXPECT_EQ("", dispatcher.getReply());
        EXPECT_EQ(SESSION, MessageDispatcher::getSessionId());
        // A reply came, and could not be read: not "no reply".
        EXPECT_TRUE(MessageDispatcher::lastReplyUnreadable());
    }
}

TEST_F(MessageDispatcherTest, ClosedPortFailsAtOnceWithOneOne)
{
    EventLogCapture log;
    MessageDispatcher::setServerPort(ClosedPort());
    MessageDispatcher dispatcher(37, 1, "request");
    EXPECT_FALSE(dispatcher.dispatch());
    EXPECT_EQ(1, dispatcher.getMajorErcode());
    EXPECT_EQ(1, dispatcher.getMinorErcode());
    EXPECT_EQ("", dispatcher.getReply());
    EXPECT_EQ(SESSION, MessageDispatcher::getSessionId());
    // A refused connection is no failed send and no failed check.
    EXPECT_EQ("", log.all());
}

// Peers that break off, stall or announce what no sound reply carries: every
// one must end in a failed exchange within the lowered time-out, never adopt
// the session id, and never hand out a payload.
TEST_F(MessageDispatcherTest, BrokenOrHostileRepliesFailCleanly)
{
    const std::string header = Reply("", 7, 2, 999).header();
    ReplyFrame codeReply = Reply(std::string(100, 'c'), 7, 2, 999);
    const std::string codeBytes = codeReply.bytes();
    const std::string insideCode = codeBytes.substr(0, 80 + 32 + 50);
    ReplyFrame okHeader = Reply(std::string(100, 'c'), 0, 0, 999);
    const std::string noticeLine = "Message::receiveHeader(): headerCount != m_HeaderLength";

    auto announcing = [](void (*edit)(ReplyFrame&)) {
        ReplyFrame frame = Reply("payload", 7, 2, 999);
        edit(frame);
        return frame.bytes();
    };

    struct Case
    {
        const char* name;
        PeerAction action;
        int major, minor;
        std::string logText;
    };
    const std::vector<Case> cases = {
        {"closes without answering", PeerAction::Answer(""), 1, 1, noticeLine},
        {"closes after 40 header bytes", PeerAction::Answer(header.substr(0, 40)), 1, 1, noticeLine},
        {"closes after 79 header bytes", PeerAction::Answer(header.substr(0, 79)), 1, 1, noticeLine},
        {"never answers", PeerAction::Stall(), 1, 1, noticeLine},
        {"stalls inside the header", PeerAction::Stall(header.substr(0, 12)), 1, 1, noticeLine},
        {"closes after a (0, 0) header announcing a code part", PeerAction::Answer(okHeader.header()), 0, 0,
         "ivecMessageBlock->length() == m_ivecLength"},
        {"closes inside the code part", PeerAction::Answer(insideCode), 7, 2,
         "codeMessageBlock->length() == m_codeLength"},
        {"stalls inside the code part", PeerAction::Stall(insideCode), 7, 2,
         "codeMessageBlock->length() == m_codeLength"},
        {"stalls inside the tag", PeerAction::Stall(codeBytes.substr(0, 80 + 16 + 3)), 7, 2,
         "atagMessageBlock->length() == m_atagLength"},
        {"announces a 4 GiB code part",
         PeerAction::Stall(announcing([](ReplyFrame& f) { f.codeLength = 0xffffffffu; }).substr(0, 80)), 1, 1,
         "codeLength <= MAX_CODE_LENGTH"},
        {"announces a code part one byte over the cap",
         PeerAction::Stall(announcing([](ReplyFrame& f) { f.codeLength = MessageCode::MAX_CODE_LENGTH + 1; })
                               .substr(0, 80)),
         1, 1, "codeLength <= MAX_CODE_LENGTH"},
        {"announces a 4 GiB HMAC part",
         PeerAction::Stall(announcing([](ReplyFrame& f) { f.hmacLength = 0xffffffffu; }).substr(0, 80)), 1, 1,
         "hmacLength <= MAX_HMAC_LENGTH"},
        {"sends an oversize HMAC part",
         PeerAction::Answer(announcing([](ReplyFrame& f) { f.hmac = std::string(MessageHmac::MAX_HMAC_LENGTH + 1, 'A'); })),
         1, 1, "hmacLength <= MAX_HMAC_LENGTH"},
        {"big-endian header announcing a huge code part",
         PeerAction::Stall(announcing([](ReplyFrame& f) {
                               f.bigEndian = true;
                               f.codeLength = 0x7fffffffu;
                           }).substr(0, 80)),
         1, 1, "codeLength <= MAX_CODE_LENGTH"},
        {"IV length 17",
         PeerAction::Answer(announcing([](ReplyFrame& f) { f.ivec += '\x01'; })), 1, 1, "IVEC_SIZE == ivecLength"},
        {"IV length 0", PeerAction::Answer(announcing([](ReplyFrame& f) { f.ivec.clear(); })), 1, 1,
         "IVEC_SIZE == ivecLength"},
        {"IV length 4 GiB", PeerAction::Stall(announcing([](ReplyFrame& f) { f.ivecLength = 0xffffffffu; }).substr(0, 80)),
         1, 1, "IVEC_SIZE == ivecLength"},
        {"tag length 32", PeerAction::Answer(announcing([](ReplyFrame& f) { f.atag += std::string(16, 'T'); })), 1, 1,
         "ATAG_SIZE == atagLength"},
        {"tag length 15", PeerAction::Answer(announcing([](ReplyFrame& f) { f.atag.resize(15); })), 1, 1,
         "ATAG_SIZE == atagLength"},
        {"plaintext body instead of a code part", PeerAction::Answer(announcing([](ReplyFrame& f) {
             f.code.clear();
             f.body = "plaintext reply";
         })),
         1, 1, "0 == bodyLength"},
        {"plaintext body beside the code part",
         PeerAction::Answer(announcing([](ReplyFrame& f) { f.body = "extra"; })), 1, 1, "0 == bodyLength"},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EventLogCapture log;
        LoopbackPeer peer(c.action);
        Use(peer);

        MessageDispatcher dispatcher(37, 1, "request");
        const PollWatch waits;
        EXPECT_FALSE(dispatcher.dispatch());
        // The lowered time-out did the work, not the built-in 30 s: no
        // wait asked for more.
        EXPECT_LE(waits.longestWait().count(), LOWERED.count()) << "milliseconds";
        EXPECT_EQ(c.major, dispatcher.getMajorErcode());
        EXPECT_EQ(c.minor, dispatcher.getMinorErcode());
        EXPECT_EQ("", dispatcher.getReply());
        EXPECT_EQ(SESSION, MessageDispatcher::getSessionId());
        EXPECT_TRUE(log.contains(c.logText)) << log.all();
        // A reply whose header came and was taken is one that came and could
        // not be read; without one, nothing usable came at all.
        EXPECT_EQ(c.major != 1 || c.minor != 1, MessageDispatcher::lastReplyUnreadable());
    }
}

// A reply that broke off after its header leaves the frame announcing parts it
// never received; sending that frame would put bytes beyond its buffers on the
// wire.
TEST_F(MessageDispatcherTest, FrameWhoseReplyBrokeOffIsNotSentAgain)
{
    ReplyFrame hmacReply = Reply("payload", 7, 2, 999);
    hmacReply.hmac = std::string(3000, 'H');
    const std::string insideHmac = hmacReply.bytes().substr(0, 80 + 100);
    const std::string insideCode = Reply(std::string(5000, 'c'), 7, 2, 999).bytes().substr(0, 80 + 32 + 50);
    struct Case
    {
        const char* name;
        std::string reply;
        std::string logText;
    };
    const Case cases[] = {
        {"inside the HMAC part", insideHmac, "m_hmacLength == m_hmac.size()"},
        {"inside the code part", insideCode, "m_codeLength == m_code.size()"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackPeer peer(PeerAction::Stall(c.reply));
        Message message(peer.port(), "127.0.0.1");
        message.setBody("request");
        ASSERT_GT(message.encrypt(reinterpret_cast<const unsigned char*>(KEY.data())), 0);
        ASSERT_EQ(0, message.connect());
        ASSERT_EQ(112 + 7, message.send());
        ASSERT_EQ(-1, message.receive());

        EventLogCapture log;
        EXPECT_EQ(-1, message.send());
        EXPECT_TRUE(log.contains(c.logText)) << log.all();
    }
}

// A dispatcher run a second time reports that exchange alone: neither the
// codes nor the payload of an earlier success survive a later failure.
TEST_F(MessageDispatcherTest, RepeatedDispatchNeverMixesExchanges)
{
    ReplyFrame tampered = Reply("second payload", 0, 0, 1234);
    tampered.atag[5] ^= 0x20;
    const std::string insideCode = Reply(std::string(100, 'c'), 7, 2, 999).bytes().substr(0, 80 + 32 + 50);
    struct Case
    {
        const char* name;
        PeerAction second;
        int major, minor;
    };
    const Case cases[] = {
        {"closes without answering", PeerAction::Answer(""), 1, 1},
        {"tag altered", PeerAction::Answer(tampered.bytes()), 1, 1},
        {"closes inside the code part", PeerAction::Answer(insideCode), 7, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackPeer peer({PeerAction::Answer(Reply("first payload").bytes()), c.second});
        Use(peer);

        MessageDispatcher dispatcher(37, 1, "request");
        ASSERT_TRUE(dispatcher.dispatch());
        ASSERT_EQ("first payload", dispatcher.getReply());

        EXPECT_FALSE(dispatcher.dispatch());
        EXPECT_EQ(c.major, dispatcher.getMajorErcode());
        EXPECT_EQ(c.minor, dispatcher.getMinorErcode());
        EXPECT_FALSE(dispatcher.noEr());
        EXPECT_EQ("", dispatcher.getReply());
    }

    // Nor when the second run throws before anything is sent.
    LoopbackPeer peer(PeerAction::Answer(Reply("first payload").bytes()));
    Use(peer);
    MessageDispatcher dispatcher(37, 1, "request");
    ASSERT_TRUE(dispatcher.dispatch());
    {
        const testing_support::ScopedSetting<security::RandomBytesSource> broken(
            &security::SetRandomBytesSource, [](unsigned char*, int) { return -1; });
        EXPECT_THROW(dispatcher.dispatch(), OpenSSLRuntimeError);
    }
    EXPECT_FALSE(dispatcher.noEr());
    EXPECT_EQ("", dispatcher.getReply());
}

TEST_F(MessageDispatcherTest, RepliesOfEverySizeArriveWhole)
{
    // Around the sizes where the reading changes hands: the bytes read ahead
    // with the header, a part read straight into place, a part that grows.
    const std::size_t sizes[] = {0, 1, 1000, 16 * 1024 - 113, 16 * 1024 - 112, 16 * 1024, 64 * 1024 + 1,
                                 3 * 1024 * 1024 + 7};
    for (const std::size_t size : sizes)
    {
        std::string payload(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            payload[i] = static_cast<char>((i * 7919) >> 3);
        const std::string frame = Reply(payload).bytes();
        for (const std::size_t step : {std::size_t(0), std::size_t(4093)})
        {
            SCOPED_TRACE(::testing::Message() << size << " bytes, sent " << (step ? "in pieces" : "at once"));
            LoopbackPeer peer(step ? PeerAction::Trickle(frame, step, 0ms) : PeerAction::Answer(frame));
            Use(peer);
            MessageDispatcher dispatcher(37, 1, "request");
            ASSERT_TRUE(dispatcher.dispatch());
            EXPECT_TRUE(payload == dispatcher.getReply());
        }
    }
}

// The whole reply has a deadline: the transfer time-out, and the bytes must
// keep up with the minimum rate after it. Each peer here spaces its bytes well
// inside the time-out, which alone never ends a wait.
TEST_F(MessageDispatcherTest, ReplyMustKeepUpWithTheMinimumRate)
{
    // A hang guard, two hundred times the time-out: a client that does not
    // end a slow exchange itself is cut off by the peer then, which the
    // peer counts, and the case fails.
    constexpr auto BOUND = 60s;
    MessageChannel::setMinimumRate(2048);
    const std::string payload(4096, 'p');
    const std::string frame = Reply(payload, 7, 2, 999).bytes();
    struct Case
    {
        const char* name;
        PeerAction action;
        bool arrives;
        int major, minor;
    };
    const Case cases[] = {
        // About 8 KiB a second: longer than the time-out in all, but in time.
        {"steady above the rate", PeerAction::Trickle(frame, 160, 20ms), true, 7, 2},
        // About 400 bytes a second: the header arrives, the rest would take ten seconds.
        {"a trickle under the rate", PeerAction::Trickle(frame, 8, 20ms), false, 7, 2},
        // A byte every 200 ms would take a quarter of an hour.
        {"a byte at a time inside the time-out", PeerAction::Trickle(frame, 1, 200ms), false, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackPeer peer(c.action.cutOffAfterBound(BOUND));
        Use(peer);
        MessageDispatcher dispatcher(37, 1, "request");
        const PollWatch waits;
        EXPECT_EQ(c.arrives, dispatcher.dispatch());
        // The client ended the exchange, not the peer's guard; no wait
        // for the next bytes was longer than the time-out.
        EXPECT_EQ(0, peer.cutOffs());
        EXPECT_GE(waits.waits(), 1);
        EXPECT_LE(waits.longestWait().count(), LOWERED.count()) << "milliseconds";
        EXPECT_EQ(c.major, dispatcher.getMajorErcode());
        EXPECT_EQ(c.minor, dispatcher.getMinorErcode());
        EXPECT_EQ(c.arrives ? payload : std::string(), dispatcher.getReply());
    }
}

// A peer's announced length is a promise, not bytes: memory follows what
// arrived. The cap itself is accepted (the frame fails only for the bytes
// that never come); one byte more is refused with the header.
TEST_F(MessageDispatcherTest, AnnouncedLengthAllocatesNothingAheadOfTheBytes)
{
    ReplyFrame atCap = Reply("payload", 0, 0, 999);
    atCap.codeLength = MessageCode::MAX_CODE_LENGTH;
    const std::string beforeCode = atCap.bytes().substr(0, 80 + 32);
    struct Case
    {
        const char* name;
        std::string sent;
    };
    const Case cases[] = {
        {"the cap announced, then silence", beforeCode},
        {"the cap announced, 100 KiB sent, then silence", beforeCode + std::string(100 * 1024, 'c')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EventLogCapture log;
        LoopbackPeer peer(PeerAction::Stall(c.sent));
        Use(peer);
        MessageDispatcher dispatcher(37, 1, "request");
        AllocationWatch largest;
        EXPECT_FALSE(dispatcher.dispatch());
        EXPECT_LT(largest.largest(), 1024u * 1024u);
        EXPECT_EQ(0, dispatcher.getMajorErcode());
        EXPECT_EQ(0, dispatcher.getMinorErcode());
        EXPECT_TRUE(log.contains("codeMessageBlock->length() == m_codeLength")) << log.all();
        EXPECT_FALSE(log.contains("codeLength <= MAX_CODE_LENGTH")) << log.all();
    }
}

// The program's time-outs can be lowered from outside, never raised.
TEST(MessageChannelTimeoutsTest, EnvironmentLowersTheTimeOutsOnly)
{
    struct Case
    {
        const char* text;
        long expectedMs;
    };
    const Case cases[] = {{"250", 250}, {"30000", 30000}, {"30001", 30000}, {"0", 30000},
                          {"-5", 30000}, {"12abc", 30000}, {"", 30000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ::setenv("QUILLON_TRANSFER_TIMEOUT_MS", c.text, 1);
        ::setenv("QUILLON_CONNECT_TIMEOUT_MS", c.text, 1);
        MessageChannel::resetTimeouts();
        EXPECT_EQ(c.expectedMs, MessageChannel::getTransferTimeout().msec());
        EXPECT_EQ(std::min(c.expectedMs, 10000L), MessageChannel::getConnectTimeout().msec());
    }
    ::unsetenv("QUILLON_TRANSFER_TIMEOUT_MS");
    ::unsetenv("QUILLON_CONNECT_TIMEOUT_MS");
    MessageChannel::resetTimeouts();
    EXPECT_EQ(30000, MessageChannel::getTransferTimeout().msec());
    EXPECT_EQ(10000, MessageChannel::getConnectTimeout().msec());
}

TEST_F(MessageDispatcherTest, ShortHeaderIsANoticeInTheEventLog)
{
    EventLogCapture log;
    LoopbackPeer peer(PeerAction::Answer(std::string(40, '\0')));
    Use(peer);
    MessageDispatcher dispatcher(37, 1, "request");
    EXPECT_FALSE(dispatcher.dispatch());
    EXPECT_TRUE(log.contains(LM_NOTICE, "Message::receiveHeader(): headerCount != m_HeaderLength")) << log.all();
}

TEST_F(MessageDispatcherTest, SendToAPeerThatNeverReadsTimesOut)
{
    EventLogCapture log;
    LoopbackPeer peer(PeerAction::NeverRead());
    Use(peer);

    // Far more than the socket buffers of both ends hold.
    MessageDispatcher dispatcher(22, 1, std::string(32 * 1024 * 1024, 'x'));
    const PollWatch waits;
    EXPECT_FALSE(dispatcher.dispatch());
    // The send waited out the lowered time-out, not the built-in one.
    EXPECT_GE(waits.waitsRunOut(), 1);
    EXPECT_LE(waits.longestWait().count(), LOWERED.count()) << "milliseconds";
    EXPECT_EQ(1, dispatcher.getMajorErcode());
    EXPECT_EQ(1, dispatcher.getMinorErcode());
    EXPECT_TRUE(log.contains(LM_ERROR, "Message::send()")) << log.all();
}

// A test's own server may name the connections it holds silent: the wait on
// such a peer ends as a time-out at once with the program's full time-outs
// in force, no wait asked for longer than the probe's step; a peer the probe
// does not name is waited for and read, even when it is slow to answer.
namespace {
const LoopbackPeer* g_silentPeer = nullptr;
// Silent once the peer has read the request, as a server that holds it.
bool SilentOnceRead(int)
{
    return g_silentPeer != nullptr && !g_silentPeer->requests().empty();
}
} // namespace

TEST_F(MessageDispatcherTest, APeerTheProbeNamesSilentIsGivenUpAtOnce)
{
    MessageChannel::resetTimeouts();
    MessageChannel::setSilentPeerProbe(&SilentOnceRead);
    const std::string reply = Reply("reply record").bytes();
    struct Case
    {
        const char* name;
        PeerAction action;
        bool named;
        bool answered;
    };
    const Case cases[] = {
        {"named, silent", PeerAction::Stall(), true, false},
        {"named inside its reply", PeerAction::Stall(reply.substr(0, 40)), true, false},
        {"not named, slow", PeerAction::Trickle(reply, 16, std::chrono::milliseconds(30)), false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EventLogCapture log;
        LoopbackPeer peer(c.action);
        Use(peer);
        g_silentPeer = c.named ? &peer : nullptr;
        MessageDispatcher dispatcher(37, 1, "request record");
        const PollWatch waits;
        EXPECT_EQ(c.answered, dispatcher.dispatch());
        g_silentPeer = nullptr;
        EXPECT_LE(waits.longestWait().count(), MessageChannel::PROBE_STEP.count()) << "milliseconds";
        EXPECT_EQ(c.answered ? "reply record" : "", dispatcher.getReply());
        if (!c.answered)
        {
            EXPECT_EQ(1, dispatcher.getMajorErcode());
            EXPECT_TRUE(log.contains("timed out")) << log.all();
        }
    }
    MessageChannel::setSilentPeerProbe(nullptr);
}

TEST_F(MessageDispatcherTest, ConnectToAServerThatDoesNotAcceptTimesOut)
{
    // A listener whose accept queue is full: the kernel drops further SYNs, so
    // a connection attempt neither succeeds nor is refused.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(0, ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address));
    ASSERT_EQ(0, ::listen(listener, 0));
    ASSERT_EQ(0, ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size));
    const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(0, ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address));

    EventLogCapture log;
    MessageDispatcher::setServerPort(ntohs(address.sin_port));
    MessageDispatcher dispatcher(37, 1, "request");
    const PollWatch waits;
    EXPECT_FALSE(dispatcher.dispatch());
    // The attempt waited out the lowered connect time-out, not the
    // built-in one.
    EXPECT_GE(waits.waitsRunOut(), 1);
    EXPECT_LE(waits.longestWait().count(), LOWERED.count()) << "milliseconds";
    EXPECT_EQ(1, dispatcher.getMajorErcode());
    EXPECT_EQ(1, dispatcher.getMinorErcode());
    EXPECT_EQ(SESSION, MessageDispatcher::getSessionId());
    // A connection that never came about is no failed send.
    EXPECT_EQ("", log.all());

    ::close(filler);
    ::close(listener);
}

TEST_F(MessageDispatcherTest, KeepsItsOwnCopyOfTheRequest)
{
    LoopbackPeer peer(PeerAction::Answer(Reply("ok").bytes()));
    Use(peer);

    auto request = std::make_unique<std::string>("the caller's request record");
    MessageDispatcher dispatcher(37, 1, *request);
    request->assign(request->size(), 'X');
    request.reset();
    ASSERT_TRUE(dispatcher.dispatch());

    const std::string frame = peer.requests().at(0);
    const auto plain = GcmDecrypt(frame.substr(112), KEY, frame.substr(80, 12), frame.substr(96, 16));
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ("the caller's request record", *plain);
}

TEST_F(MessageDispatcherTest, FailingRandomSourceSendsNothing)
{
    LoopbackPeer peer(PeerAction::Answer(Reply("ok").bytes()));
    Use(peer);

    MessageDispatcher dispatcher(37, 1, "request");
    {
        const testing_support::ScopedSetting<security::RandomBytesSource> broken(
            &security::SetRandomBytesSource, [](unsigned char*, int) { return -1; });
        EXPECT_THROW(dispatcher.dispatch(), OpenSSLRuntimeError);
    }
    EXPECT_EQ(0, peer.connections());
    EXPECT_EQ(1, dispatcher.getMajorErcode());
    EXPECT_EQ(SESSION, MessageDispatcher::getSessionId());
}

TEST_F(MessageDispatcherTest, ServerPortOutsideTheValidRangeIsRefused)
{
    struct Case
    {
        int port;
        bool stored;
    };
    const Case cases[] = {{1023, false}, {65536, false}, {0, false}, {-1, false}, {1024, true}, {65535, true}};
    for (const Case& c : cases)
    {
        EventLogCapture log;
        MessageDispatcher::setServerPort(4000);
        MessageDispatcher::setServerPort(c.port);
        EXPECT_EQ(c.stored ? c.port : 4000, MessageDispatcher::getServerPort()) << c.port;
        EXPECT_EQ(!c.stored, log.contains("network::IsValidPort(port)")) << c.port;
    }
}

TEST_F(MessageDispatcherTest, EmptyServerNameIsStoredAndTheNextExchangeFailsToConnect)
{
    LoopbackPeer peer(PeerAction::Answer(Reply("ok").bytes()));
    Use(peer);
    EventLogCapture log;
    MessageDispatcher::setServerName("");
    EXPECT_EQ("", MessageDispatcher::getServerName());
    EXPECT_TRUE(log.contains("!name.empty()"));

    MessageDispatcher dispatcher(37, 1, "request");
    EXPECT_FALSE(dispatcher.dispatch());
    EXPECT_EQ(1, dispatcher.getMajorErcode());
    EXPECT_EQ(1, dispatcher.getMinorErcode());
}

TEST(MessageDispatcherStateTest, SessionCreationDateIsKeptAsGiven)
{
    MessageDispatcher::setSessionCreationDate("2025-06-01 12:34:56.123456");
    EXPECT_EQ("2025-06-01 12:34:56.123456", MessageDispatcher::getSessionCreationDate());
}

} // namespace
