#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "selectdictionaryreply3.pb.h"
#include "selectdictionaryrequest3.pb.h"

#include "standinfixture.h"

namespace {

// Logs on as alice before each test, so every request here goes out under that session's id and
// key.
class StandinFaultsTest : public StandinFixture
{
protected:
    void SetUp() override { m_logon = logOn("alice", "secret"); }

    // The dictionary select is scoped to Alice's own user id, so an unfaulted reply has major
    // error code 0.
    std::string selectPayload() const
    {
        kvis::data::SelectDictionaryRequest select;
        select.set_dictionary_user_id(m_aliceId);
        return select.SerializeAsString();
    }

    // Sends major opcode 35, the one every fault in this file is scoped to, so select() meets the
    // armed fault and logOn does not.
    wireclient::ReplyFrame select() { return request(m_logon, 35, selectPayload()); }

    // A GCM open fails unless the tag matches the IV, ciphertext and key, so false means the seal
    // is spoiled. True says nothing about whether the plaintext parses.
    bool opensUnderSessionKey(const wireclient::ReplyFrame& frame) const
    {
        return wireclient::GcmOpen(m_logon.key, frame.ivec, frame.code, frame.atag).has_value();
    }

    Logon m_logon;
};

TEST_F(StandinFaultsTest, FrameFaultsShapeTheReplyBytes)
{
    // set flips one switch on a fresh FaultSwitches and check inspects the single reply that
    // switch shapes.
    struct Case
    {
        const char* what;
        std::function<void(standin::FaultSwitches&)> set;
        std::function<void(const wireclient::ReplyFrame&)> check;
    };
    const Case cases[] = {
        {"close after 40 header bytes", [](auto& f) { f.closeAfterHeaderBytes = 40; },
         [](const auto& r) {
             // Forty bytes is too short for a full header, so the decoder reports the byte count
             // but no header.
             EXPECT_EQ(r.received, 40u);
             EXPECT_FALSE(r.headerComplete);
         }},
        {"close inside the code part", [](auto& f) { f.closeInsideCode = true; },
         [](const auto& r) {
             ASSERT_TRUE(r.headerComplete);
             EXPECT_EQ(r.majorErcode(), 0);
             EXPECT_FALSE(r.complete);
             EXPECT_GT(r.lengths[3], 0u);
             // The code part is cut at its midpoint. For example, a code part announced as 100
             // bytes arrives with 50.
             EXPECT_EQ(r.code.size(), r.lengths[3] / 2);
         }},
        {"a wrong tag", [](auto& f) { f.wrongTag = true; },
         [this](const auto& r) {
             ASSERT_TRUE(r.complete);
             // The frame arrives whole, so the failure can only come from the spoiled tag.
             EXPECT_FALSE(opensUnderSessionKey(r));
         }},
        {"another key", [](auto& f) { f.anotherKey = true; },
         [this](const auto& r) {
             ASSERT_TRUE(r.complete);
             // The code part is present and not empty, yet it does not open: it was sealed under a
             // key other than the session's.
             EXPECT_GT(r.code.size(), 0u);
             EXPECT_FALSE(opensUnderSessionKey(r));
         }},
        {"huge announced lengths", [](auto& f) { f.hugeLengths = true; },
         [](const auto& r) {
             ASSERT_TRUE(r.headerComplete);
             // The decoder records the announced length as sent but stops at the bytes that
             // actually come, so the frame stays incomplete instead of waiting for about four
             // gigabytes.
             EXPECT_EQ(r.lengths[3], 0xFFFFFFF0u);
             EXPECT_FALSE(r.complete);
         }},
        {"a 12-byte IV part", [](auto& f) { f.ivecLength = 12; },
         [](const auto& r) {
             ASSERT_TRUE(r.complete);
             // A nonstandard IV length still yields a complete frame. Sound replies carry a
             // 16-byte IV, as the big-endian case checks.
             EXPECT_EQ(r.lengths[1], 12u);
         }},
        {"a 32-byte tag part", [](auto& f) { f.atagLength = 32; },
         [](const auto& r) {
             ASSERT_TRUE(r.complete);
             EXPECT_EQ(r.lengths[2], 32u);
         }},
        {"a plaintext body part", [](auto& f) { f.bodyPart = "plain"; },
         [this](const auto& r) {
             ASSERT_TRUE(r.complete);
             EXPECT_EQ(r.body, "plain");
             // The extra plaintext body part sits beside the sealed code part without disturbing
             // it.
             EXPECT_TRUE(opensUnderSessionKey(r));
         }},
        {"a big-endian header", [](auto& f) { f.bigEndianHeader = true; },
         [this](const auto& r) {
             ASSERT_TRUE(r.complete);
             EXPECT_TRUE(r.bigEndian);
             // In the big-endian decoding, header fields such as the session id and opcode read
             // the same as in the usual order.
             EXPECT_EQ(r.fields[0], 1);
             EXPECT_EQ(r.sessionId(), m_logon.sessionId);
             EXPECT_EQ(r.majorOpcode(), 35);
             EXPECT_EQ(r.lengths[1], 16u);
             EXPECT_TRUE(opensUnderSessionKey(r));
         }},
        {"an HMAC part", [](auto& f) { f.hmacPart = std::string(40, 'A'); },
         [this](const auto& r) {
             ASSERT_TRUE(r.complete);
             // The HMAC part is carried through as sent, and the sealed part still opens.
             EXPECT_EQ(r.hmac, std::string(40, 'A'));
             EXPECT_TRUE(opensUnderSessionKey(r));
         }},
        {"other error codes", [](auto& f) { f.ercodes = std::make_pair(20, 3); },
         [this](const auto& r) {
             ASSERT_TRUE(r.complete);
             // A nonzero error pair can come with a code part that still opens under the session
             // key.
             EXPECT_EQ(r.majorErcode(), 20);
             EXPECT_EQ(r.minorErcode(), 3);
             EXPECT_TRUE(opensUnderSessionKey(r));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standin::FaultSwitches faults;
        // Each case scopes its switch to major 35 before arming, so only the select is affected.
        faults.onlyForMajor = 35;
        c.set(faults);
        m_server.setFaults(faults);
        c.check(select());
        // Clearing before the sound re-check shows the fault did not outlast its switches or spoil
        // the session.
        m_server.clearFaults();
        // Without the fault the same request is answered soundly again.
        const auto sound = select();
        ASSERT_TRUE(sound.complete);
        EXPECT_EQ(sound.majorErcode(), 0);
        EXPECT_TRUE(opensUnderSessionKey(sound));
    }
}

TEST_F(StandinFaultsTest, FaultsForOneOperationLeaveTheOthersAlone)
{
    standin::FaultSwitches faults;
    faults.onlyForMajor = 35;
    faults.wrongTag = true;
    m_server.setFaults(faults);
    // Under a fault for major 35, a log-on still gets a full reply with its usual 25 items.
    const Logon again = logOn("alice", "secret");
    EXPECT_EQ(again.frame.majorErcode(), 0);
    EXPECT_EQ(again.items.size(), 25u);
    EXPECT_FALSE(opensUnderSessionKey(select()));
}

// The client's port of a connection, as the server sees it.
unsigned short ClientPort(int fd)
{
    // getsockname on the client's own socket gives its local port, converted from network byte
    // order. A failed call gives 0.
    sockaddr_in local{};
    socklen_t length = sizeof local;
    return ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0 ? ntohs(local.sin_port) : 0;
}

TEST_F(StandinFaultsTest, NeverAnswerHoldsTheConnectionUntilTheServerStops)
{
    // With no count, Arm leaves the fault armed for every select.
    m_server.setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::NeverAnswer, 35));
    // A raw socket is used instead of the wire client's exchange, so the request can be left
    // unanswered without the test waiting on it.
    const int fd = wireclient::Connect(m_server.port());
    wireclient::SendAll(fd, wireclient::Encode(wireclient::Request(35, 1, m_logon.sessionId, selectPayload(),
                                                                   m_logon.key)));
    // One connection at a time: once a log-on is answered, the held one has
    // been served. The server names it by the client's port, and no other.
    const int other = wireclient::Connect(m_server.port());
    EXPECT_EQ(logOn("alice", "secret").frame.majorErcode(), 0);
    // holdsSilent asks this server instance, while AnyHoldsSilent is static and asks across
    // instances. Both must name the held port.
    EXPECT_TRUE(m_server.holdsSilent(ClientPort(fd)));
    EXPECT_TRUE(standin::StandinServer::AnyHoldsSilent(ClientPort(fd)));
    // The second connection was opened but sent nothing, so it is not among the held ones.
    EXPECT_FALSE(m_server.holdsSilent(ClientPort(other)));
    // The stop wakes the server wherever it is; the held connection closes
    // without a byte of reply.
    m_server.stop();
    EXPECT_EQ(wireclient::ReadToEnd(fd), std::string());
    // After the stop, the port is no longer listed as held.
    EXPECT_FALSE(m_server.holdsSilent(ClientPort(fd)));
    ::close(other);
}

TEST_F(StandinFaultsTest, HeldConnectionsStayBoundedTheOldestClosingFirst)
{
    standin::FaultSwitches faults;
    faults.onlyForMajor = 35;
    faults.neverAnswer = true;
    m_server.setFaults(faults);
    const std::string frame =
        wireclient::Encode(wireclient::Request(35, 1, m_logon.sessionId, selectPayload(), m_logon.key));
    std::vector<int> held;
    // One connection more than HeldLimit, each sending a select that the server never answers.
    for (std::size_t i = 0; i < standin::StandinServer::HeldLimit + 1; ++i) {
        held.push_back(wireclient::Connect(m_server.port()));
        wireclient::SendAll(held.back(), frame);
    }
    // One connection at a time: once a log-on is answered, every earlier
    // connection has been served.
    EXPECT_EQ(logOn("alice", "secret").frame.majorErcode(), 0);

    // With a zero timeout, poll reports readable and recv returns 0 only once the server has
    // closed its end. A held connection that is still open makes poll return 0.
    auto closedByServer = [](int fd) {
        pollfd pfd{fd, POLLIN, 0};
        char byte = 0;
        return ::poll(&pfd, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
    };
    // Going past the limit closes the first connection held, while the newest stays open.
    EXPECT_TRUE(closedByServer(held.front()));
    EXPECT_FALSE(closedByServer(held.back()));
    for (int fd : held)
        ::close(fd);
}

// The usual faults as a test arms them, each for the dictionary select only.
TEST_F(StandinFaultsTest, ArmedFaultsShapeTheReplyToTheirOperation)
{
    using standin::ReplyFault;
    struct Case
    {
        const char* what;
        ReplyFault fault;
        std::function<void(const wireclient::ReplyFrame&)> check;
    };
    // The three armed faults: no reply bytes at all, a whole frame with a bad tag, and a frame cut
    // inside its code part.
    const Case cases[] = {
        {"close without a reply", ReplyFault::CloseWithoutReply,
         [](const auto& r) { EXPECT_EQ(r.received, 0u); }},
        {"a wrong tag", ReplyFault::WrongTag,
         [this](const auto& r) {
             ASSERT_TRUE(r.complete);
             EXPECT_FALSE(opensUnderSessionKey(r));
         }},
        {"cut half-way", ReplyFault::CutHalfWay,
         [](const auto& r) {
             ASSERT_TRUE(r.headerComplete);
             EXPECT_FALSE(r.complete);
             EXPECT_GT(r.lengths[3], 0u);
             // This is the same midpoint cut as the closeInsideCode switch.
             EXPECT_EQ(r.code.size(), r.lengths[3] / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Arm with no count, so the same fault hits both selects below.
        m_server.setFaults(standin::FaultSwitches::Arm(c.fault, 35));
        c.check(select());
        // Still armed for the next select; a log-on is left alone.
        c.check(select());
        // The log-on between the selects is left alone because the fault is scoped to major 35.
        EXPECT_EQ(logOn("alice", "secret").frame.majorErcode(), 0);
        m_server.clearFaults();
        // After clearFaults, the select is sound again within the same session.
        EXPECT_TRUE(opensUnderSessionKey(select()));
    }
}

TEST_F(StandinFaultsTest, FaultForTheNextRepliesClearsItselfAfterThem)
{
    // The count of 2 spoils two replies to major 35, and only those.
    m_server.setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::WrongTag, 35, 2));
    EXPECT_FALSE(opensUnderSessionKey(select()));
    // Replies to other operations do not count.
    EXPECT_EQ(logOn("alice", "secret").frame.majorErcode(), 0);
    EXPECT_FALSE(opensUnderSessionKey(select()));
    // The third select is sound, because the count ran out after two.
    EXPECT_TRUE(opensUnderSessionKey(select()));
    // Once the count is spent, the server resets the switch itself.
    EXPECT_FALSE(m_server.faults().wrongTag);

    // A pending change refusal outlives the frame faults it was set with.
    standin::FaultSwitches faults = standin::FaultSwitches::Arm(standin::ReplyFault::WrongTag, 0, 1);
    faults.refuseNextChangeOf = 53;
    m_server.setFaults(faults);
    // One select uses up the single counted reply.
    select();
    EXPECT_FALSE(m_server.faults().wrongTag);
    EXPECT_EQ(m_server.faults().refuseNextChangeOf, 53);
}

// A reply that comes whole, under the session key, with the error pair
// (0, 0), and still is not a reply: the client must call the read failed.
TEST_F(StandinFaultsTest, UnreadablePayloadIsASoundFrameThatDoesNotParse)
{
    // A count of 1 limits the spoiled payload to this one select.
    m_server.setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::UnreadablePayload, 35, 1));
    const wireclient::ReplyFrame spoiled = select();
    ASSERT_TRUE(spoiled.complete);
    EXPECT_EQ(spoiled.majorErcode(), 0);
    EXPECT_EQ(spoiled.minorErcode(), 0);
    // The open succeeds, so the fault lies in the plaintext, not in the seal.
    const auto plain = wireclient::GcmOpen(m_logon.key, spoiled.ivec, spoiled.code, spoiled.atag);
    ASSERT_TRUE(plain.has_value());
    kvis::data::SelectDictionaryReply reply;
    EXPECT_FALSE(reply.ParseFromString(*plain));
    // The count is spent, so the next select is sound.
    EXPECT_TRUE(opensUnderSessionKey(select()));
}

// The re-read after a change: switches that wait for the change, and a second
// set queued behind the first.
TEST_F(StandinFaultsTest, FaultsCanWaitForAChangeOrFollowOneAnother)
{
    // afterChangeOf holds the counted WrongTag back. The select at 455 comes before the awaited
    // change and is answered soundly.
    standin::FaultSwitches reread = standin::FaultSwitches::Arm(standin::ReplyFault::WrongTag, 35, 1);
    reread.afterChangeOf = 3;
    m_server.setFaults(reread);
    EXPECT_TRUE(opensUnderSessionKey(select()));
    // After this log-on the held fault fires once, on the next select. m_logon is replaced so that
    // opensUnderSessionKey checks against the new session key.
    m_logon = logOn("alice", "secret");
    EXPECT_FALSE(opensUnderSessionKey(select()));
    EXPECT_TRUE(opensUnderSessionKey(select()));

    m_server.setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::CloseWithoutReply, 35, 1));
    // The queued set takes over only after the first set's count of 1 is spent.
    m_server.queueFaults(standin::FaultSwitches::Arm(standin::ReplyFault::WrongTag, 35, 1));
    EXPECT_EQ(select().received, 0u);
    // The second select meets the queued WrongTag set, and the third finds nothing left.
    const wireclient::ReplyFrame second = select();
    ASSERT_TRUE(second.complete);
    EXPECT_FALSE(opensUnderSessionKey(second));
    EXPECT_TRUE(opensUnderSessionKey(select()));

    // Setting the switches drops what was queued.
    m_server.setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::CloseWithoutReply, 35, 1));
    m_server.queueFaults(standin::FaultSwitches::Arm(standin::ReplyFault::WrongTag, 35, 1));
    // clearFaults removes the queued WrongTag set as well, so both selects that follow open.
    m_server.clearFaults();
    EXPECT_TRUE(opensUnderSessionKey(select()));
    EXPECT_TRUE(opensUnderSessionKey(select()));
}

TEST_F(StandinFaultsTest, TrickledReplyIsTheSoundReplyPacedOut)
{
    standin::FaultSwitches faults = standin::FaultSwitches::Arm(standin::ReplyFault::Trickle, 35);
    // A few bytes every twentieth of a second.
    faults.trickleBytesPerSecond = 400;
    // At 400 bytes a second, paced in twentieths, each step carries 20 bytes, so the whole frame
    // arrives within the wire client's wait.
    m_server.setFaults(faults);
    const wireclient::ReplyFrame reply = select();
    ASSERT_TRUE(reply.complete);
    EXPECT_EQ(reply.majorErcode(), 0);
    EXPECT_TRUE(opensUnderSessionKey(reply));
}

TEST_F(StandinFaultsTest, TrickleIsPacedAndStopsWhenTheClientHangsUp)
{
    // At one byte a second the reply would take minutes.
    m_server.setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::Trickle, 35));
    const int fd = wireclient::Connect(m_server.port());
    wireclient::SendAll(fd, wireclient::Encode(wireclient::Request(35, 1, m_logon.sessionId, selectPayload(),
                                                                   m_logon.key)));
    char first = 0;
    pollfd pfd{fd, POLLIN, 0};
    // Up to 20 seconds for the first byte. The trickle sends that byte soon after the request.
    ASSERT_EQ(::poll(&pfd, 1, 20000), 1);
    ASSERT_EQ(::recv(fd, &first, 1, 0), 1);
    // The next byte is a second away.
    EXPECT_EQ(::recv(fd, &first, 1, MSG_DONTWAIT), -1);
    ::close(fd);

    // The server serves one connection at a time: it answers the next one
    // only once it has let the trickle go. Had it kept trickling (minutes,
    // at a byte a second), this exchange would get no reply within the wire
    // client's own wait, its hang guard, and fail.
    EXPECT_EQ(logOn("alice", "secret").frame.majorErcode(), 0);
}

// The reply announces a code part of CapCodeLength bytes and then sends no code bytes at all.
TEST_F(StandinFaultsTest, AnnouncedCodePartIsFollowedBySilence)
{
    m_server.setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::AnnounceThenSilence, 35));
    const int fd = wireclient::Connect(m_server.port());
    wireclient::SendAll(fd, wireclient::Encode(wireclient::Request(35, 1, m_logon.sessionId, selectPayload(),
                                                                   m_logon.key)));
    // The connection stays open: only the server's stop ends it.
    std::string received;
    char buffer[256];
    // The loop reads until at least 112 bytes have come. Each poll waits up to 20 seconds, and a
    // recv of 0 or less fails the test, since it means the connection ended early.
    while (received.size() < 80 + 32) {
        pollfd pfd{fd, POLLIN, 0};
        ASSERT_EQ(::poll(&pfd, 1, 20000), 1);
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        ASSERT_GT(n, 0);
        received.append(buffer, static_cast<std::size_t>(n));
    }
    // Served in turn after it: the silent one is named as held.
    EXPECT_EQ(logOn("alice", "secret").frame.majorErcode(), 0);
    // The silent connection is listed as held while its announced code part never arrives.
    EXPECT_TRUE(m_server.holdsSilent(ClientPort(fd)));
    m_server.stop();
    received += wireclient::ReadToEnd(fd);

    const wireclient::ReplyFrame reply = wireclient::Decode(received);
    ASSERT_TRUE(reply.headerComplete);
    // The announced code length is the cap, and the reply's IV and tag parts are the usual 16
    // bytes each.
    EXPECT_EQ(reply.lengths[3], standin::FaultSwitches::CapCodeLength);
    EXPECT_EQ(reply.ivec.size(), 16u);
    EXPECT_EQ(reply.atag.size(), 16u);
    // The total is still exactly 112 bytes after the stop, so nothing came after the announcement.
    EXPECT_EQ(received.size(), 80u + 32u);
}

TEST_F(StandinFaultsTest, LogonReplyFaultsSpoilOneItem)
{
    using Flag = standin::FaultSwitches::LogonFlag;
    struct Case
    {
        const char* what;
        std::function<void(standin::FaultSwitches&)> set;
        std::function<void(const Logon&)> check;
    };
    // Each case spoils one log-on item's value or flag and leaves the frame and item count as they
    // are.
    const Case cases[] = {
        {"a 33-character key text", [](auto& f) { f.shortKeyText = true; },
         [](const Logon& l) { EXPECT_EQ(l.items.at("encryption_key").size(), 33u); }},
        {"a key text with non-hexadecimal digits", [](auto& f) { f.nonHexKey = true; },
         [](const Logon& l) {
             const std::string& text = l.items.at("encryption_key");
             // The key text keeps its normal 34-character length. The first two characters are
             // left out of the digit check.
             ASSERT_EQ(text.size(), 34u);
             bool allHex = true;
             for (std::size_t i = 2; i < text.size(); ++i)
                 allHex = allHex && std::isxdigit(static_cast<unsigned char>(text[i]));
             EXPECT_FALSE(allHex);
         }},
        {"a session id without digits", [](auto& f) { f.badSessionId = true; },
         [](const Logon& l) { EXPECT_EQ(l.items.at("session_id"), "session"); }},
        {"a number field without digits", [](auto& f) { f.badNumberField = true; },
         [](const Logon& l) { EXPECT_EQ(l.items.at("user_properties"), "none"); }},
        {"a _len larger than its bytes", [](auto& f) { f.lengthMismatch = true; },
         [](const Logon& l) {
             // The announced _len is 16 more than the bytes actually sent.
             EXPECT_EQ(l.reply.encrypted_encryption_key_len(),
                       static_cast<int>(l.reply.encrypted_encryption_key().size()) + 16);
         }},
        {"user_name_found false", [](auto& f) { f.falseFlag = Flag::UserNameFound; },
         [](const Logon& l) {
             // Each flag case turns exactly one of the three flags false and leaves the other two
             // true.
             EXPECT_FALSE(l.reply.user_name_found());
             EXPECT_TRUE(l.reply.user_password_decoded());
             EXPECT_TRUE(l.reply.user_session_inserted());
         }},
        {"user_password_decoded false", [](auto& f) { f.falseFlag = Flag::UserPasswordDecoded; },
         [](const Logon& l) {
             EXPECT_TRUE(l.reply.user_name_found());
             EXPECT_FALSE(l.reply.user_password_decoded());
             EXPECT_TRUE(l.reply.user_session_inserted());
         }},
        {"user_session_inserted false", [](auto& f) { f.falseFlag = Flag::UserSessionInserted; },
         [](const Logon& l) {
             EXPECT_TRUE(l.reply.user_name_found());
             EXPECT_TRUE(l.reply.user_password_decoded());
             EXPECT_FALSE(l.reply.user_session_inserted());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No onlyForMajor is set here, and the log-on reply is the one these switches spoil.
        standin::FaultSwitches faults;
        c.set(faults);
        m_server.setFaults(faults);
        const Logon logon = logOn("alice", "secret");
        EXPECT_EQ(logon.frame.majorErcode(), 0);
        EXPECT_EQ(logon.frame.minorErcode(), 0);
        // All 25 items are present in every case: a fault changes a value and never drops an item.
        EXPECT_EQ(logon.items.size(), 25u);
        c.check(logon);
    }
}

} // namespace
