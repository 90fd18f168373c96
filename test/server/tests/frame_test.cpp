#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "selectdictionaryreply3.pb.h"
#include "selectdictionaryrequest3.pb.h"

#include "connection.h"
#include "frameheader.h"

#include "standinfixture.h"

namespace {

class StandinFrameTest : public StandinFixture
{
protected:
    // A valid serialized dictionary select for the fixture user, so that only the altered part of
    // a frame decides the outcome.
    std::string selectPayload() const
    {
        kvis::data::SelectDictionaryRequest select;
        select.set_dictionary_user_id(m_aliceId);
        return select.SerializeAsString();
    }
};

TEST_F(StandinFrameTest, FrameUnderUnknownSessionIsRefusedWithEmptyPayload)
{
    // Three ids that name no session, NullId and zero among them; each frame is built with a
    // 16-byte key the server never issued.
    for (int sessionId : {12345, wireclient::NullId, 0}) {
        SCOPED_TRACE(sessionId);
        // The odd minor opcode shows that the opcodes are echoed back even in a refusal.
        const auto frame = exchange(wireclient::Request(35, -7, sessionId, selectPayload(), std::string(16, 'k')));
        ASSERT_TRUE(frame.complete);
        EXPECT_EQ(frame.majorErcode(), 66);
        EXPECT_EQ(frame.minorErcode(), 0);
        EXPECT_EQ(frame.sessionId(), sessionId);
        EXPECT_EQ(frame.majorOpcode(), 35);
        EXPECT_EQ(frame.minorOpcode(), -7);
        EXPECT_EQ(frame.lengths[3], 0u);
        // The IV and tag parts come back zero-filled at their full 16-byte length rather than
        // empty.
        EXPECT_EQ(frame.ivec, std::string(16, '\0'));
        EXPECT_EQ(frame.atag, std::string(16, '\0'));
    }
}

TEST_F(StandinFrameTest, PayloadThatDoesNotAuthenticateIsRefused)
{
    const Logon logon = logOn("alice", "secret");
    ASSERT_NE(logon.sessionId, 0);

    // Four ways to fail authentication on a live session: one bit flipped in the tag, one bit
    // flipped in the ciphertext, a 16-byte key other than the session's, and the fixture's
    // ZeroKey. Each must get 80 with the session id echoed.
    auto tamperedTag = wireclient::Request(35, 1, logon.sessionId, selectPayload(), logon.key);
    tamperedTag.atag[5] = static_cast<char>(tamperedTag.atag[5] ^ 0x10);
    auto tamperedCode = wireclient::Request(35, 1, logon.sessionId, selectPayload(), logon.key);
    tamperedCode.code[0] = static_cast<char>(tamperedCode.code[0] ^ 0x01);
    const auto otherKey = wireclient::Request(35, 1, logon.sessionId, selectPayload(), std::string(16, '\x02'));
    const auto zeroKey = wireclient::Request(35, 1, logon.sessionId, selectPayload(), ZeroKey());

    for (const auto& request : {tamperedTag, tamperedCode, otherKey, zeroKey}) {
        const auto frame = exchange(request);
        ASSERT_TRUE(frame.complete);
        EXPECT_EQ(frame.majorErcode(), 80);
        EXPECT_EQ(frame.minorErcode(), 0);
        EXPECT_EQ(frame.sessionId(), logon.sessionId);
        EXPECT_EQ(frame.lengths[3], 0u);
    }
    // The session itself stays usable.
    EXPECT_EQ(request(logon, 35, selectPayload()).majorErcode(), 0);
}

TEST_F(StandinFrameTest, MalformedRequestFramesAreRefused)
{
    const Logon logon = logOn("alice", "secret");
    // Each case changes one field of an otherwise valid frame; the expected major error code shows
    // which check refused it.
    struct Case
    {
        const char* what;
        std::function<void(wireclient::RequestFrame&)> change;
        int majorErcode;
    };
    const Case cases[] = {
        {"major protocol 2", [](auto& f) { f.majorProtocol = 2; }, 84},
        {"minor protocol 1", [](auto& f) { f.minorProtocol = 1; }, 85},
        {"a 12-byte IV part", [](auto& f) { f.ivec.resize(12); }, 80},
        {"a 20-byte tag part", [](auto& f) { f.atag.resize(20, 'x'); }, 80},
        {"a plaintext body part", [](auto& f) { f.body = "plain"; }, 80},
        {"a code part larger than the server takes", [](auto& f) { f.announcedCodeLength = 0xFFFFFFF0u; }, 79},
        {"an opcode that names no operation", [](auto& f) { f.majorOpcode = 42; }, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh frame for each case, so that changes never pile up from one case to the next.
        auto frame = wireclient::Request(35, 1, logon.sessionId, selectPayload(), logon.key);
        c.change(frame);
        const auto reply = exchange(frame);
        ASSERT_TRUE(reply.complete);
        EXPECT_EQ(reply.majorErcode(), c.majorErcode);
        EXPECT_EQ(reply.minorErcode(), 0);
        EXPECT_EQ(reply.lengths[3], 0u);
    }
}

// A request written big-endian is accepted, yet the reply comes back little-endian, echoes the
// minor opcode and opens with the session key.
TEST_F(StandinFrameTest, BigEndianRequestIsServedAndAnsweredLittleEndian)
{
    const Logon logon = logOn("alice", "secret");
    auto frame = wireclient::Request(35, 9, logon.sessionId, selectPayload(), logon.key);
    frame.bigEndian = true;
    const auto reply = exchange(frame);
    ASSERT_TRUE(reply.complete);
    EXPECT_FALSE(reply.bigEndian);
    EXPECT_EQ(reply.majorErcode(), 0);
    EXPECT_EQ(reply.minorOpcode(), 9);
    kvis::data::SelectDictionaryReply words;
    EXPECT_TRUE(words.ParseFromString(open(reply, logon.key)));
}

TEST_F(StandinFrameTest, HeaderWithoutByteOrderMarkIsDroppedUnanswered)
{
    auto frame = wireclient::Request(35, 1, wireclient::NullId, selectPayload(), ZeroKey());
    // Seven is neither byte-order mark, so the server closes the connection without answering and
    // Exchange returns an empty string.
    frame.byteOrder = 7;
    EXPECT_EQ(wireclient::Exchange(m_server.port(), wireclient::Encode(frame)), std::string());
}

TEST_F(StandinFrameTest, ServerRecordsWhatTheClientSent)
{
    const Logon logon = logOn("alice", "secret");
    // Clearing first means the record holds this exchange alone, which the size check relies on.
    m_server.clearReceivedRequests();
    exchange(wireclient::Request(35, -4, logon.sessionId, selectPayload(), logon.key));

    const auto received = m_server.receivedRequests();
    ASSERT_EQ(received.size(), 1u);
    const standin::FrameHeader& header = received[0].header;
    EXPECT_EQ(header.sessionId, logon.sessionId);
    EXPECT_EQ(header.majorOpcode, 35);
    EXPECT_EQ(header.minorOpcode, -4);
    // The error codes, year and second expected here are the values wireclient::Request writes
    // into the header; the record keeps them as sent.
    EXPECT_EQ(header.majorErcode, 1);
    EXPECT_EQ(header.minorErcode, 1);
    EXPECT_EQ(header.year, 2025);
    EXPECT_EQ(header.second, 7);
    EXPECT_EQ(header.ivecLength, 16u);
    EXPECT_EQ(header.atagLength, 16u);
    EXPECT_EQ(header.codeLength, received[0].code.size());
    // The record keeps the decrypted plaintext, so payload equals what was serialized.
    EXPECT_TRUE(received[0].decrypted);
    EXPECT_EQ(received[0].payload, selectPayload());
}

TEST_F(StandinFrameTest, RecordKeepsOnlyTheLatestRequests)
{
    // Each frame's minor opcode is its index, under a session that does not exist. With a limit of
    // N, indices 0 to N+2 are sent and the first three are dropped, so the oldest kept is 3 and
    // the newest is sent-1.
    const std::size_t sent = standin::StandinServer::ReceivedLimit + 3;
    for (std::size_t i = 0; i < sent; ++i)
        exchange(wireclient::Request(35, static_cast<int>(i), 4242, std::string(), ZeroKey()));
    const auto received = m_server.receivedRequests();
    ASSERT_EQ(received.size(), standin::StandinServer::ReceivedLimit);
    EXPECT_EQ(received.front().header.minorOpcode, 3);
    EXPECT_EQ(received.back().header.minorOpcode, static_cast<int>(sent - 1));
}

TEST_F(StandinFrameTest, RecordKeepsItsBytesBoundedAndTheLatestRequestWhole)
{
    // Parts as large as the server takes, each refused for its unknown session
    // after it was read and recorded.
    const std::string largest(16u * 1024u * 1024u, 'c');
    for (int i = 0; i < 3; ++i) {
        auto frame = wireclient::Request(35, i, 4242, std::string(), ZeroKey());
        frame.code = largest;
        EXPECT_EQ(exchange(frame).majorErcode(), 66) << i;
    }
    const auto received = m_server.receivedRequests();
    ASSERT_FALSE(received.empty());
    std::size_t held = 0;
    // Adds up every byte-string field of each recorded request.
    for (const auto& request : received)
        held += request.hmac.size() + request.ivec.size() + request.atag.size() + request.code.size()
            + request.body.size() + request.payload.size();
    EXPECT_LE(held, standin::StandinServer::ReceivedByteLimit);
    EXPECT_EQ(received.back().header.minorOpcode, 2);
    EXPECT_EQ(received.back().code, largest);
}

TEST(StandinConnectionTest, TimeOutBoundsAWholeReadHoweverThePeerSpacesItsBytes)
{
    // Every reading of the clock moves it a second on, so a peer that sends a
    // byte per reading is as slow as one that sends a byte a second.
    struct Case
    {
        const char* what;
        std::vector<std::string> packets;
        standin::Connection::Status status;
    };
    const Case cases[] = {
        {"ten bytes at once", {std::string(10, 'x')}, standin::Connection::Status::Ok},
        {"ten bytes one by one", std::vector<std::string>(10, "x"), standin::Connection::Status::TimedOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int fds[2];
        // SOCK_SEQPACKET keeps each send a separate packet, so the one-byte sends are not merged
        // the way a stream socket could merge them; all of them are queued before the read, so
        // real timing plays no part.
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds), 0);
        for (const std::string& packet : c.packets)
            ASSERT_EQ(::send(fds[1], packet.data(), packet.size(), 0), static_cast<ssize_t>(packet.size()));
        auto now = std::chrono::steady_clock::now();
        // Capturing now by reference lets each call of the clock callback advance it by a second.
        standin::Connection connection(fds[0], -1, std::chrono::milliseconds(3000), [&now] {
            now += std::chrono::seconds(1);
            return now;
        });
        std::string out;
        EXPECT_EQ(connection.read(10, out), c.status);
        // What arrived is kept either way.
        EXPECT_EQ(out, std::string(c.status == standin::Connection::Status::Ok ? 10 : out.size(), 'x'));
        if (c.status != standin::Connection::Status::Ok) {
            EXPECT_LT(out.size(), 10u);
        }
        ::close(fds[1]);
    }
}

TEST_F(StandinFrameTest, StopEndsAHalfSentRequestAtOnce)
{
    const int fd = wireclient::Connect(m_server.port());
    // The frame goes out only in part, less than the 80-byte header, so the server is left waiting
    // inside a read when stop is called; stop must not wait for the rest, and the client sees end
    // of stream with nothing sent back.
    const auto frame = wireclient::Encode(wireclient::Request(35, 1, wireclient::NullId, selectPayload(), ZeroKey()));
    wireclient::SendAll(fd, frame.substr(0, 40));
    m_server.stop();
    EXPECT_FALSE(m_server.isRunning());
    EXPECT_EQ(wireclient::ReadToEnd(fd), std::string());
}

TEST_F(StandinFrameTest, ExchangeThatFailsOutsideAnOperationCostsOnlyItsConnection)
{
    // The session lookup runs before any operation, outside their error
    // handling; a database that fails there must cost only this exchange.
    m_server.query("ALTER TABLE sessions RENAME TO sessions_away");
    // Session 4242 does not exist; with the sessions table renamed, the lookup itself fails, and
    // the connection is closed without any reply frame.
    const auto request = wireclient::Request(35, 1, 4242, selectPayload(), std::string(16, 'k'));
    EXPECT_EQ(wireclient::Exchange(m_server.port(), wireclient::Encode(request)), std::string());

    // The server goes on serving.
    m_server.query("ALTER TABLE sessions_away RENAME TO sessions");
    EXPECT_TRUE(m_server.isRunning());
    const Logon logon = logOn("alice", "secret");
    ASSERT_NE(logon.sessionId, 0);
    const auto frame = this->request(logon, 35, selectPayload());
    ASSERT_TRUE(frame.complete);
    EXPECT_EQ(frame.majorErcode(), 0);
    kvis::data::SelectDictionaryReply reply;
    EXPECT_TRUE(reply.ParseFromString(open(frame, logon.key)));
}

TEST(StandinFrameHeaderTest, EncodesTwentyIntegersInWireOrderEitherWay)
{
    standin::FrameHeader header;
    // The session id and code length use distinct bytes so that their order on the wire is
    // visible; the header is twenty 4-byte integers, 80 bytes, and the code length sits at offset
    // 72.
    header.sessionId = 0x01020304;
    header.majorOpcode = 35;
    header.codeLength = 0xA0B0C0D0u;
    const std::string little = header.encode(false);
    const std::string big = header.encode(true);
    ASSERT_EQ(little.size(), 80u);
    ASSERT_EQ(big.size(), 80u);
    EXPECT_EQ(little.substr(0, 8), std::string("\x01\x00\x00\x00\x04\x03\x02\x01", 8));
    EXPECT_EQ(big.substr(0, 8), std::string("\x00\x00\x00\x01\x01\x02\x03\x04", 8));
    EXPECT_EQ(little.substr(72, 4), std::string("\xD0\xC0\xB0\xA0", 4));

    // Decode receives only the bytes, so it must tell either byte order from the header itself;
    // one byte short of 80 gives no value.
    for (const std::string& bytes : {little, big}) {
        const auto decoded = standin::FrameHeader::Decode(bytes);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->sessionId, 0x01020304);
        EXPECT_EQ(decoded->majorOpcode, 35);
        EXPECT_EQ(decoded->codeLength, 0xA0B0C0D0u);
    }
    EXPECT_FALSE(standin::FrameHeader::Decode(little.substr(0, 79)).has_value());
}

} // namespace
