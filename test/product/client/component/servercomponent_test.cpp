/*
 * Drives the server component through scripted peers and records every reply it sends up, with
 * whether a wait cursor still showed at that moment. Each case resets the crypto, registry and
 * dispatcher session to a logged-off state, points the dispatcher at a local peer, calls
 * receiveRequest and then inspects both the recorded replies and what the peer received.
 * CursorWatchingClock is read while an exchange runs, so it shows whether the busy cursor was up
 * mid-exchange. TakenByTheServer is the test's own list of the majors the component must forward,
 * and it is checked across a wide range.
 */
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <gtest/gtest.h>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"
#include "clientauthenticationcontext.h"
#include "clock.h"
#include "cryptographer.h"
#include "logonreplybuilder.h"
#include "messagedispatcher.h"
#include "randombytes.h"
#include "registry.h"
#include "scopedclock.h"
#include "scopedoverride.h"
#include "scopedserver.h"
#include "scriptedpeer.h"
#include "servercomponent.h"
#include "updatemessagerequest3.pb.h"
#include "user3.pb.h"

using logon_test::LogonReplyBuilder;
using servertest::PeerStep;
using servertest::ScriptedPeer;
using servertest::SessionKey;

namespace {

// One deliverReply emission, field for field, so a case can check every argument the component
// sent up.
struct BusReply
{
    int majorOpcode;
    int minorOpcode;
    std::string request;
    // The cases expect 0/0 after a good exchange, -1 with a minor code after a failed one, and
    // 80/1 after a log-on whose reply cannot be used.
    int majorErcode;
    int minorErcode;
    std::string reply;
    // Whether an override cursor was still showing when the reply went up.
    bool cursorShown;
};

Cryptographer& TheCryptographer()
{
    // Process-wide ACE singleton, so the test sees the same instance as any other code that
    // fetches it this way.
    return *ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
}

Registry& TheRegistry()
{
    return *ACE_Singleton<Registry, ACE_Null_Mutex>::instance();
}

// Copies key.size() bytes from getEkey(), so the cryptographer must expose at least a full session
// key's worth of bytes there.
SessionKey InstalledKey()
{
    SessionKey key{};
    std::memcpy(key.data(), TheCryptographer().getEkey(), key.size());
    return key;
}

// The key every good log-on case must end up installing, compared whole with InstalledKey().
const SessionKey GOOD_KEY{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                          0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};

// The server component on its own, with every reply it delivers recorded.
class ServerComponentTest : public ::testing::Test
{
protected:
    // The cases point the dispatcher at peers of their own; whatever they
    // did, the server it pointed at before is put back.
    const testing_support::ScopedServer m_keptServer;

    static void SetUpTestSuite()
    {
        // An offscreen platform is forced only when none is set, so a display chosen by the runner
        // still wins.
        if (!std::getenv("QT_QPA_PLATFORM")) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
        // The log-on context must come up on the built-in keys.
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
        ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
        // The application is made once for the whole suite; argc and argv are static because
        // QApplication keeps referring to them for its lifetime.
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "servercomponent_test";
            static char* argv[] = {name, nullptr};
            static QApplication application(argc, argv);
        }
    }

    void SetUp() override
    {
        loggedOff();
        MessageDispatcher::setServerName("127.0.0.1");
        // The component itself is the connection's context object, so the recording lambda is
        // disconnected when m_server goes, before m_replies does.
        QObject::connect(&m_server, &Component::deliverReply, &m_server,
                         [this](const int majorOpcode, const int minorOpcode, const std::string& request,
                                const int majorErcode, const int minorErcode, const std::string& reply) {
                             // The cursor is sampled inside the signal, so it reflects the state
                             // at the moment the reply went up, not after receiveRequest returns.
                             m_replies.push_back({majorOpcode, minorOpcode, request, majorErcode, minorErcode,
                                                  reply, QApplication::overrideCursor() != nullptr});
                         });
    }

    void TearDown() override
    {
        // Fails any case whose exchange left a wait cursor up, whatever path the exchange took.
        EXPECT_EQ(nullptr, QApplication::overrideCursor()) << "every wait cursor is taken down again";
    }

    // Where the console leaves things before it sends a log-on.
    static void loggedOff()
    {
        TheCryptographer().clear();
        TheRegistry().clear();
        // A negative id the peers never hand out unless told to, so a changed id can be told apart
        // from a kept one.
        MessageDispatcher::setSessionId(PREVIOUS_SESSION_ID);
        MessageDispatcher::setSessionCreationDate("");
    }

    // Only the port changes; SetUp has already set the host to the loopback address.
    void useServer(const ScriptedPeer& peer) { MessageDispatcher::setServerPort(peer.port()); }

    // Passes only when the state is exactly what loggedOff() left, that is, a failed or refused
    // exchange installed no key, user, creation date or session id.
    void expectNothingInstalled()
    {
        EXPECT_TRUE(TheCryptographer().isClear());
        EXPECT_EQ(0u, TheRegistry().getUser().ByteSizeLong());
        EXPECT_EQ("", MessageDispatcher::getSessionCreationDate());
        EXPECT_EQ(PREVIOUS_SESSION_ID, MessageDispatcher::getSessionId());
    }

    static constexpr int PREVIOUS_SESSION_ID = -5;

    // Built fresh for each case by the fixture, so its connections and state do not carry over
    // between cases.
    ServerComponent m_server;
    std::vector<BusReply> m_replies;
};

std::string LogOnRequest()
{
    ClientAuthenticationContext* context = ACE_Singleton<ClientAuthenticationContext, ACE_Null_Mutex>::instance();
    // The 64-character user-name hash is what a good log-on must later leave as the registry's
    // user name.
    context->setUserNameHash(std::string(64, 'A'));
    context->setUserPasswordHash(std::string(64, 'D'));
    kvis::data::AuthenticateUserRequest request;
    // A failed encryption marks the case as failed but still returns a request, so the exchange
    // under test runs anyway.
    EXPECT_EQ(AUTH_CODE_SUCCESS, context->encryptRequest(request));
    return request.SerializeAsString();
}

// Reads the time like the system clock, and notes whether the busy cursor
// showed whenever the time was read: the frame of every exchange reads it
// while the exchange runs.
class CursorWatchingClock : public utils::Clock
{
public:
    // m_inUse is built with this object, which is how the exchanges come to read this clock;
    // m_busyCursorSeen is declared first, so it is set before any read can happen.
    CursorWatchingClock()
        : m_inUse(*this)
    {
    }

    TimePoint now() const override
    {
        const QCursor* cursor = QApplication::overrideCursor();
        // The flag is sticky: one read under a WaitCursor is enough, and a later read without it
        // does not clear the flag.
        m_busyCursorSeen = m_busyCursorSeen || (cursor && cursor->shape() == Qt::WaitCursor);
        return std::chrono::system_clock::now();
    }

    // Reads and resets the flag, so each call reports only the exchanges made since the one
    // before.
    bool takeBusyCursorSeen()
    {
        const bool seen = m_busyCursorSeen;
        m_busyCursorSeen = false;
        return seen;
    }

private:
    mutable bool m_busyCursorSeen = false;
    testing_support::ScopedOverride<utils::Clock> m_inUse;
};

bool TakenByTheServer(int major)
{
    // Majors inside the 3 to 64 range that the component must not forward.
    static const int ignored[] = {11, 12, 19, 26, 27, 34, 38, 43, 44, 57, 58, 59};
    // For example, 2 and 65 fall outside the range and 11 is in the ignored list, so each gives
    // false, while 10 gives true.
    if (major < 3 || major > 64) {
        return false;
    }
    for (int i : ignored) {
        if (i == major) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST_F(ServerComponentTest, TakesTheServerOperationsAndNothingElse)
{
    ScriptedPeer peer({PeerStep::Answer("answer", PREVIOUS_SESSION_ID)});
    useServer(peer);
    CursorWatchingClock clock;
    int exchanges = 0;
    // Runs well past both ends of the taken range, so negative majors and majors above 64 are
    // shown to be dropped too.
    for (int major = -60; major <= 70; ++major) {
        SCOPED_TRACE("major " + std::to_string(major));
        m_replies.clear();
        // An empty payload with minor -7 on every major, so any difference in a reply can come
        // only from how the major is handled.
        m_server.receiveRequest(major, -7, "");
        // Every exchange runs under the busy cursor, the log-on's too.
        EXPECT_EQ(TakenByTheServer(major), clock.takeBusyCursorSeen());
        if (!TakenByTheServer(major)) {
            EXPECT_TRUE(m_replies.empty());
            EXPECT_EQ(exchanges, peer.connections()) << "an ignored request reaches no server";
            continue;
        }
        ++exchanges;
        ASSERT_EQ(1u, m_replies.size());
        const BusReply& reply = m_replies.front();
        EXPECT_EQ(major, reply.majorOpcode);
        EXPECT_EQ(-7, reply.minorOpcode);
        EXPECT_EQ(0, reply.majorErcode);
        EXPECT_EQ(0, reply.minorErcode);
        EXPECT_EQ("answer", reply.reply);
        // Shown mid-exchange yet gone by the time the reply is emitted.
        EXPECT_FALSE(reply.cursorShown);
        EXPECT_EQ(exchanges, peer.connections());
    }
    const std::vector<servertest::ReceivedRequest> received = peer.received();
    ASSERT_EQ(static_cast<std::size_t>(exchanges), received.size());
    for (const servertest::ReceivedRequest& request : received) {
        EXPECT_TRUE(TakenByTheServer(request.majorOpcode));
        EXPECT_EQ(-7, request.minorOpcode);
        // Every frame the peer took arrived readable, so each one went out under a key the peer
        // could decrypt.
        EXPECT_TRUE(request.decrypted);
    }
}

TEST_F(ServerComponentTest, ReplyCarriesTheRequestsCodesAndTheServersAnswer)
{
    struct Case
    {
        const char* name;
        int majorErcode;
        int minorErcode;
        int expectedMajor;
        int expectedMinor;
    };
    const Case cases[] = {
        {"success", 0, 0, 0, 0},
        {"server error", 20, 3, 20, 3},
        // A 1 on the wire reads as 0.
        {"error code one", 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_replies.clear();
        // The peer answers with session id 4321 and the case's error codes.
        ScriptedPeer peer({PeerStep::Answer("reply record", 4321, c.majorErcode, c.minorErcode)});
        useServer(peer);
        m_server.receiveRequest(37, -35, "select document");

        ASSERT_EQ(1u, m_replies.size());
        const BusReply& reply = m_replies.front();
        EXPECT_EQ(37, reply.majorOpcode);
        EXPECT_EQ(-35, reply.minorOpcode);
        EXPECT_EQ("select document", reply.request);
        EXPECT_EQ(c.expectedMajor, reply.majorErcode);
        EXPECT_EQ(c.expectedMinor, reply.minorErcode);
        EXPECT_EQ("reply record", reply.reply);
        EXPECT_FALSE(reply.cursorShown);
        // The session id in the server's reply is adopted by the dispatcher.
        EXPECT_EQ(4321, MessageDispatcher::getSessionId());

        const std::vector<servertest::ReceivedRequest> received = peer.received();
        ASSERT_EQ(1u, received.size());
        EXPECT_EQ(37, received[0].majorOpcode);
        EXPECT_EQ(-35, received[0].minorOpcode);
        // The request itself still went out under the id held before the exchange.
        EXPECT_EQ(PREVIOUS_SESSION_ID, received[0].sessionId);
        EXPECT_EQ("select document", received[0].payload);
        // Restores the id, so the next case again sends with the previous one.
        MessageDispatcher::setSessionId(PREVIOUS_SESSION_ID);
    }
}

TEST_F(ServerComponentTest, EveryFailedExchangeIsAnsweredOnceWithMinusOne)
{
    struct Case
    {
        const char* name;
        bool listening;
        PeerStep::Kind kind;
    };
    const Case cases[] = {
        {"nothing listens", false, PeerStep::Kind::Close},
        {"connection closed before the header", true, PeerStep::Kind::Close},
        {"reply header followed by a broken frame", true, PeerStep::Kind::HeaderThenCut},
        {"reply that does not decrypt", true, PeerStep::Kind::ReplyUnderOtherKey},
    };
    // The general path, a stamped message update and the log-on alike.
    const std::pair<int, std::string> requests[] = {
        {5, "delete"}, {37, "select"}, {61, ""}, {3, LogOnRequest()}};
    for (const Case& c : cases) {
        std::unique_ptr<ScriptedPeer> peer;
        if (c.listening) {
            peer = std::make_unique<ScriptedPeer>(std::vector<PeerStep>{PeerStep::Of(c.kind)});
            useServer(*peer);
        } else {
            // Nothing listens on this port, so the connection itself fails.
            MessageDispatcher::setServerPort(ScriptedPeer::ClosedPort());
        }
        for (const auto& request : requests) {
            SCOPED_TRACE(std::string(c.name) + ", major " + std::to_string(request.first));
            m_replies.clear();
            m_server.receiveRequest(request.first, 1, request.second);
            ASSERT_EQ(1u, m_replies.size());
            const BusReply& reply = m_replies.front();
            EXPECT_EQ(request.first, reply.majorOpcode);
            EXPECT_EQ(1, reply.minorOpcode);
            EXPECT_EQ(-1, reply.majorErcode);
            // The log-on tells a reply that came but could not be read from
            // none at all, so that the console can say which.
            const bool unreadableLogOn = request.first == 3 && c.kind == PeerStep::Kind::ReplyUnderOtherKey;
            // Only a log-on whose reply arrived but did not decrypt gets minor 2; every other
            // failure, for every major, gets 1.
            EXPECT_EQ(unreadableLogOn ? 2 : 1, reply.minorErcode);
            EXPECT_EQ("", reply.reply);
            EXPECT_FALSE(reply.cursorShown);
            // Major 61 is skipped because the update is stamped before it goes out, so the echoed
            // request need not equal what was passed in.
            if (request.first != 61) {
                EXPECT_EQ(request.second, reply.request);
            }
            // Even a failed log-on must leave the logged-off state untouched.
            expectNothingInstalled();
        }
    }
}

TEST_F(ServerComponentTest, ExchangeThatThrowsIsAnsweredOnceWithMinusOne)
{
    // A random source that fails makes the frame's encryption throw before
    // anything is sent; the requester still hears back exactly once.
    const std::pair<int, std::string> requests[] = {
        {5, "delete"}, {37, "select"}, {61, ""}, {3, LogOnRequest()}};
    ScriptedPeer peer({PeerStep::Answer("answer", PREVIOUS_SESSION_ID)});
    useServer(peer);
    struct BrokenRandomSource
    {
        // The replacement source returns 0 for every request, which the encryption takes as a
        // failure; the previous source is kept so it can be restored.
        BrokenRandomSource() : m_previous(security::SetRandomBytesSource([](unsigned char*, int) { return 0; })) {}
        // Restored on scope exit, so a failed ASSERT that returns early still puts the real source
        // back.
        ~BrokenRandomSource() { security::SetRandomBytesSource(m_previous); }
        security::RandomBytesSource m_previous;
    } brokenRandomSource;
    for (const auto& request : requests) {
        SCOPED_TRACE("major " + std::to_string(request.first));
        m_replies.clear();
        m_server.receiveRequest(request.first, -4, request.second);
        ASSERT_EQ(1u, m_replies.size());
        const BusReply& reply = m_replies.front();
        EXPECT_EQ(request.first, reply.majorOpcode);
        EXPECT_EQ(-4, reply.minorOpcode);
        EXPECT_EQ(-1, reply.majorErcode);
        EXPECT_EQ(1, reply.minorErcode);
        EXPECT_EQ("", reply.reply);
        EXPECT_FALSE(reply.cursorShown);
        if (request.first != 61) {
            EXPECT_EQ(request.second, reply.request);
        }
        expectNothingInstalled();
    }
    // The throw happens before a connection is made, so the peer is never reached.
    EXPECT_EQ(0, peer.connections()) << "no frame left with an unset IV";
}

TEST_F(ServerComponentTest, MessageUpdateIsStampedWithTheCurrentUtcTime)
{
    struct Case
    {
        const char* name;
        const char* now;
        bool withMessage;
        const char* expectedDate;
    };
    const Case cases[] = {
        {"earlier date replaced", "2024-05-06 07:08:09.123456", true, "2024-05-06 07:08:09.123456"},
        {"whole second has no fraction", "2024-05-06 07:08:09", true, "2024-05-06 07:08:09"},
        {"message record created", "2025-01-31 23:59:59.000001", false, "2025-01-31 23:59:59.000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_replies.clear();
        // Fixes the time the component reads, so the stamped date is known in advance.
        testing_support::ScopedClock clock(c.now);
        ScriptedPeer peer({PeerStep::Answer("updated", PREVIOUS_SESSION_ID)});
        useServer(peer);

        kvis::data::UpdateMessageRequest request;
        // Without a message the component must create one, in order to carry the date.
        if (c.withMessage) {
            request.mutable_message()->set_message_id(5);
            request.mutable_message()->set_message_subject("subject");
            request.mutable_message()->set_message_modification_date("2000-01-01 00:00:00");
        }
        const std::string payload = request.SerializeAsString();
        m_server.receiveRequest(61, -25, payload);

        const std::vector<servertest::ReceivedRequest> received = peer.received();
        ASSERT_EQ(1u, received.size());
        kvis::data::UpdateMessageRequest sent;
        ASSERT_TRUE(sent.ParseFromString(received[0].payload));
        ASSERT_TRUE(sent.has_message());
        EXPECT_EQ(c.expectedDate, sent.message().message_modification_date());
        // Both sides have their date cleared, so the comparison covers every other field of the
        // update.
        kvis::data::UpdateMessageRequest rest = sent;
        rest.mutable_message()->clear_message_modification_date();
        request.mutable_message()->clear_message_modification_date();
        EXPECT_EQ(request.SerializeAsString(), rest.SerializeAsString()) << "nothing else changes";

        ASSERT_EQ(1u, m_replies.size());
        EXPECT_EQ(61, m_replies[0].majorOpcode);
        EXPECT_EQ(-25, m_replies[0].minorOpcode);
        // The reply carries the stamped payload that was sent, not the one passed to
        // receiveRequest.
        EXPECT_EQ(received[0].payload, m_replies[0].request) << "the reply echoes the stamped request";
        EXPECT_EQ("updated", m_replies[0].reply);
        EXPECT_FALSE(m_replies[0].cursorShown);
    }
}

TEST_F(ServerComponentTest, UnreadableMessageUpdateIsAnsweredWithoutAnExchange)
{
    ScriptedPeer peer({PeerStep::Answer("updated")});
    useServer(peer);
    // Bytes the component cannot parse as an update request, so it fails before it ever connects.
    const std::string garbage("\xC2\x3E\xFF\xFF\xFF", 5);
    m_server.receiveRequest(61, 1, garbage);

    // No connection is made, yet the requester still gets exactly one -1/1 reply that echoes the
    // bytes it sent.
    EXPECT_EQ(0, peer.connections());
    ASSERT_EQ(1u, m_replies.size());
    EXPECT_EQ(61, m_replies[0].majorOpcode);
    EXPECT_EQ(garbage, m_replies[0].request);
    EXPECT_EQ(-1, m_replies[0].majorErcode);
    EXPECT_EQ(1, m_replies[0].minorErcode);
    EXPECT_EQ("", m_replies[0].reply);
}

TEST_F(ServerComponentTest, GoodLogOnInstallsTheWholeSession)
{
    struct Case
    {
        const char* name;
        std::string keyText;
        std::string sessionId;
        int expectedSessionId;
    };
    // Only the part after the first two characters is read as 32 hex digits, in any case. The
    // session id is read leniently: "  +42" gives 42 and "-9x" gives -9.
    const Case cases[] = {
        {"upper-case key", "K:00112233445566778899AABBCCDDEEFF", "777", 777},
        {"lower-case key, other leading characters", "zz00112233445566778899aabbccddeeff", "777", 777},
        {"mixed-case key", "\x01\x02" "00112233445566778899aAbBcCdDeEfF", "777", 777},
        {"session id with blanks and sign", "K:00112233445566778899AABBCCDDEEFF", "  +42", 42},
        {"session id with trailing text", "K:00112233445566778899AABBCCDDEEFF", "-9x", -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good log-on installs state, so each case starts again from the logged-off state.
        loggedOff();
        m_replies.clear();
        LogonReplyBuilder builder;
        builder.items["encryption_key"] = c.keyText;
        builder.items["session_id"] = c.sessionId;
        const std::string payload = builder.buildPayload();
        // The frame says 55, but the session id expected below comes from the reply's own items.
        ScriptedPeer peer({PeerStep::Answer(payload, 55)});
        useServer(peer);
        const std::string request = LogOnRequest();

        m_server.receiveRequest(3, 1, request);

        ASSERT_EQ(1u, m_replies.size());
        const BusReply& reply = m_replies.front();
        EXPECT_EQ(3, reply.majorOpcode);
        EXPECT_EQ(1, reply.minorOpcode);
        EXPECT_EQ(request, reply.request);
        EXPECT_EQ(0, reply.majorErcode);
        EXPECT_EQ(0, reply.minorErcode);
        EXPECT_EQ(payload, reply.reply);

        EXPECT_TRUE(InstalledKey() == GOOD_KEY);
        EXPECT_EQ(c.expectedSessionId, MessageDispatcher::getSessionId());
        // This date and the user values that follow are the builder's defaults for the items the
        // case does not set.
        EXPECT_EQ("2024-05-06 07:08:09.123456", MessageDispatcher::getSessionCreationDate());
        const kvis::data::User& user = TheRegistry().getUser();
        EXPECT_EQ(12, user.user_id());
        EXPECT_EQ(std::string(64, 'A'), TheRegistry().getUserName());
        EXPECT_EQ(1023, user.user_security_descriptor().audits());
        EXPECT_EQ(200, user.user_message_folder_id());

        // The log-on went out under the all-zero key with the previous session id.
        const std::vector<servertest::ReceivedRequest> received = peer.received();
        ASSERT_EQ(1u, received.size());
        EXPECT_TRUE(received[0].decrypted);
        EXPECT_EQ(request, received[0].payload);
        EXPECT_EQ(PREVIOUS_SESSION_ID, received[0].sessionId);
    }
}

TEST_F(ServerComponentTest, LogOnThatCannotBeUsedInstallsNothing)
{
    struct Case
    {
        const char* name;
        std::string item;
        std::string text;
    };
    // Key text must be exactly 34 characters ending in hex digits, and each number needs digits
    // and must fit an int; for example 2147483648 is one past the largest int, so it is rejected.
    const Case cases[] = {
        {"33-character key text", "encryption_key", "K:00112233445566778899AABBCCDDEEF"},
        {"35-character key text", "encryption_key", "K:00112233445566778899AABBCCDDEEFF0"},
        {"non-hex key digit", "encryption_key", "K:00112233445566778899AABBCCDDEEFG"},
        {"session id without digits", "session_id", "abc"},
        {"empty session id", "session_id", ""},
        {"session id out of range", "session_id", "2147483648"},
        {"user id without digits", "user_id", "x12"},
        {"audits out of range", "audits", "99999999999"},
        {"last number without digits", "user_message_folder_id", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_replies.clear();
        LogonReplyBuilder builder;
        builder.items[c.item] = c.text;
        ScriptedPeer peer({PeerStep::Answer(builder.buildPayload(), PREVIOUS_SESSION_ID)});
        useServer(peer);
        const std::string request = LogOnRequest();

        m_server.receiveRequest(3, 1, request);

        ASSERT_EQ(1u, m_replies.size());
        EXPECT_EQ(3, m_replies[0].majorOpcode);
        EXPECT_EQ(request, m_replies[0].request);
        // An unusable reply gives 80/1 and an empty reply, even though the server's payload
        // arrived.
        EXPECT_EQ(80, m_replies[0].majorErcode);
        EXPECT_EQ(1, m_replies[0].minorErcode);
        EXPECT_EQ("", m_replies[0].reply);
        expectNothingInstalled();
    }
}

TEST_F(ServerComponentTest, LogOnWithABrokenCipherInstallsNothing)
{
    struct Case
    {
        const char* name;
        void (*spoil)(kvis::data::AuthenticateUserReply&);
    };
    // Each case spoils one cipher field of an otherwise good reply: a length that does not match
    // its bytes, an empty cipher, or bytes encrypted for a different key.
    const Case cases[] = {
        {"length differs from the bytes",
         [](kvis::data::AuthenticateUserReply& r) { logon_test::SetCipherLength(r, "user_folder_id", 300); }},
        {"length shorter than the bytes",
         [](kvis::data::AuthenticateUserReply& r) { logon_test::SetCipherLength(r, "encryption_key", 128); }},
        {"empty session id cipher",
         [](kvis::data::AuthenticateUserReply& r) {
             logon_test::SetCipher(r, "session_id", "");
             logon_test::SetCipherLength(r, "session_id", 0);
         }},
        {"cipher for another key",
         [](kvis::data::AuthenticateUserReply& r) {
             logon_test::SetCipher(r, "password", logon_test::EncryptWithPublicKeyFile(
                                                      "x", logon_test::KeyPath("server_public.pem")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_replies.clear();
        kvis::data::AuthenticateUserReply reply = LogonReplyBuilder().build();
        c.spoil(reply);
        ScriptedPeer peer({PeerStep::Answer(reply.SerializeAsString(), PREVIOUS_SESSION_ID)});
        useServer(peer);

        m_server.receiveRequest(3, 1, LogOnRequest());

        ASSERT_EQ(1u, m_replies.size());
        EXPECT_EQ(80, m_replies[0].majorErcode);
        EXPECT_EQ(1, m_replies[0].minorErcode);
        EXPECT_EQ("", m_replies[0].reply);
        expectNothingInstalled();
    }
}

TEST_F(ServerComponentTest, RefusedLogOnGoesUpAsTheServerSentIt)
{
    struct Case
    {
        const char* name;
        std::string payload;
        int majorErcode;
        int expectedMajor;
    };
    // Each builder differs from the default in one refusal flag.
    LogonReplyBuilder notFound;
    notFound.userNameFound = false;
    LogonReplyBuilder badPassword;
    badPassword.userPasswordDecoded = false;
    LogonReplyBuilder noSession;
    noSession.userSessionInserted = false;
    const Case cases[] = {
        {"user not found", notFound.buildPayload(), 0, 0},
        {"password not decoded", badPassword.buildPayload(), 0, 0},
        {"no session inserted", noSession.buildPayload(), 0, 0},
        // The console shows its own text for a reply it cannot read.
        {"reply that does not parse", std::string("\x0A\xFF\xFF", 3), 0, 0},
        {"server error code", LogonReplyBuilder().buildPayload(), 90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_replies.clear();
        ScriptedPeer peer({PeerStep::Answer(c.payload, PREVIOUS_SESSION_ID, c.majorErcode, 0)});
        useServer(peer);

        m_server.receiveRequest(3, 1, LogOnRequest());

        ASSERT_EQ(1u, m_replies.size());
        EXPECT_EQ(c.expectedMajor, m_replies[0].majorErcode);
        EXPECT_EQ(0, m_replies[0].minorErcode);
        // A refusal goes up with the server's payload intact and minor 0, and it installs nothing.
        EXPECT_EQ(c.payload, m_replies[0].reply);
        expectNothingInstalled();
    }
}
