/*
 * Unit tests for Message and MessageHeader: a new header's defaults and code-reset rules, part
 * lengths that follow their content, AES-128-GCM encryption of the body into the code part with a
 * fresh IV each time, decryption that leaves a tampered frame as received, and the exact-match
 * HMAC check. Ciphertext is checked independently with GcmDecrypt.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "message.h"
#include "opensslruntimeerror.h"
#include "randombytes.h"
#include "replyframe.h"
#include "scopedclock.h"
#include "scopedtimezone.h"

using networktest::GcmDecrypt;

namespace {

// Sixteen bytes, the AES-128 key size; Key() hands over only a pointer to them.
const std::string KEY("0123456789abcdef", 16);

const unsigned char* Key(const std::string& key)
{
    return reinterpret_cast<const unsigned char*>(key.data());
}

std::string Bytes(const unsigned char* p, std::size_t n)
{
    return std::string(reinterpret_cast<const char*>(p), n);
}

TEST(MessageHeaderTest, NewHeaderCarriesTheRequestDefaultsAndTheUtcInstantOfItsMaking)
{
    // A zone far from UTC makes a local-time stamp visible (it would say 08:34).
    testing_support::ScopedTimeZone zone("America/New_York");
    // The clock is pinned to a fixed UTC instant, so the fields checked below are known; the .900
    // fraction does not round the second up to 57.
    testing_support::ScopedClock clock("2025-06-01 12:34:56.900");

    const MessageHeader header;
    EXPECT_EQ(1, header.getByteOrder());
    EXPECT_EQ(0, header.getMessageId());
    EXPECT_EQ(1, header.getMajorProtocol());
    EXPECT_EQ(0, header.getMinorProtocol());
    EXPECT_EQ(2, header.getMajorOpcode());
    EXPECT_EQ(2, header.getMinorOpcode());
    EXPECT_EQ(1, header.getMajorErcode());
    EXPECT_EQ(1, header.getMinorErcode());
    // INT_MIN written as -2147483647 - 1, because the literal 2147483648 does not fit in an int.
    EXPECT_EQ(-2147483647 - 1, header.getSessionId());
    EXPECT_EQ(-2147483647 - 1, header.getUserId());
    EXPECT_EQ(2025, header.getYear());
    EXPECT_EQ(6, header.getMonth());
    EXPECT_EQ(1, header.getDay());
    EXPECT_EQ(12, header.getHour());
    EXPECT_EQ(34, header.getMinute());
    EXPECT_EQ(56, header.getSecond());
}

TEST(MessageHeaderTest, SettingAMajorCodeResetsItsMinorCode)
{
    MessageHeader header;
    header.setMinorOpcode(-35);
    // Setting a major code puts its minor code back to the default, 1 for the opcode and 0 for the
    // error code below, whatever was set before.
    header.setOpcode(37);
    EXPECT_EQ(37, header.getOpcode());
    EXPECT_EQ(1, header.getMinorOpcode());

    header.setMinorErcode(3);
    header.setErcode(20);
    EXPECT_EQ(20, header.getErcode());
    EXPECT_EQ(0, header.getMinorErcode());
}

TEST(MessagePartsTest, LengthsFollowTheContent)
{
    Message message(0, "127.0.0.1");
    EXPECT_EQ(0u, message.getHmacLength());
    EXPECT_EQ(16u, message.getIvecLength());
    EXPECT_EQ(16u, message.getAtagLength());
    EXPECT_EQ(0u, message.getCodeLength());
    EXPECT_EQ(0u, message.getBodyLength());

    message.setHmac("abc");
    message.setBody(std::string("pay\0load", 8));
    message.setCode(std::string(5, '\x07'));
    EXPECT_EQ(3u, message.getHmacLength());
    EXPECT_EQ(8u, message.getBodyLength());
    EXPECT_EQ(5u, message.getCodeLength());

    // Setting a part to its own content changes nothing.
    message.setBody(message.getBody());
    EXPECT_EQ(std::string("pay\0load", 8), message.getBody());

    // Growing the code part pads it with zero bytes, and shrinking it keeps the leading bytes, as
    // the 0 at index 8 and the two remaining 0x07 bytes show.
    message.resizeCode(9);
    EXPECT_EQ(9u, message.getCodeLength());
    EXPECT_EQ(0, message.getCode()[8]);
    message.resizeCode(2);
    EXPECT_EQ(2u, message.getCodeLength());
    EXPECT_EQ(std::string(2, '\x07'), message.getCode());
}

TEST(MessageCryptoTest, EmptyBodyLeavesTheFrameUntouchedWithZeroedIvAndTag)
{
    Message message(0, "127.0.0.1");
    EXPECT_EQ(1, message.encrypt(Key(KEY)));
    EXPECT_EQ(0u, message.getCodeLength());
    // These bytes still go on the wire: they must not be stray memory.
    EXPECT_EQ(std::string(16, '\0'), Bytes(message.getIvec(), 16));
    EXPECT_EQ(std::string(16, '\0'), Bytes(message.getAtag(), 16));
}

TEST(MessageCryptoTest, EncryptedCodeIsAes128GcmOfTheBodyUnderTheFirstTwelveIvBytes)
{
    // The pattern i*31+7 (7, 38, 69, ...) varies from byte to byte, so a misplaced block would
    // show; 70000 bytes runs past 64 KiB.
    for (const std::size_t size : {std::size_t(1), std::size_t(100), std::size_t(70000)})
    {
        SCOPED_TRACE(size);
        std::string payload(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            payload[i] = static_cast<char>(i * 31 + 7);

        Message message(0, "127.0.0.1");
        message.setBody(payload);
        // encrypt() returns the ciphertext length, equal to the body size because GCM adds no
        // padding, and empties the body.
        EXPECT_EQ(static_cast<int>(size), message.encrypt(Key(KEY)));
        EXPECT_TRUE(message.getBody().empty());
        EXPECT_EQ(0u, message.getBodyLength());
        ASSERT_EQ(size, message.getCodeLength());

        const auto plain = GcmDecrypt(message.getCode(), KEY, Bytes(message.getIvec(), 12),
                                      Bytes(message.getAtag(), 16));
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(payload, *plain);
    }
}

TEST(MessageCryptoTest, NullKeyMeansSixteenZeroBytes)
{
    Message message(0, "127.0.0.1");
    message.setBody("log-on request");
    ASSERT_GT(message.encrypt(nullptr), 0);
    const auto plain = GcmDecrypt(message.getCode(), std::string(16, '\0'),
                                  Bytes(message.getIvec(), 12), Bytes(message.getAtag(), 16));
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ("log-on request", *plain);
}

TEST(MessageCryptoTest, SamePayloadAndKeyGiveFreshIvAndCiphertextEveryTime)
{
    Message first(0, "127.0.0.1");
    Message second(0, "127.0.0.1");
    first.setBody("same payload");
    second.setBody("same payload");
    first.encrypt(Key(KEY));
    second.encrypt(Key(KEY));
    EXPECT_NE(Bytes(first.getIvec(), 16), Bytes(second.getIvec(), 16));
    EXPECT_NE(first.getCode(), second.getCode());
}

TEST(MessageCryptoTest, FailingRandomSourceStopsEncryptionBeforeAnyCiphertextExists)
{
    struct BrokenRandom
    {
        // The replacement source reports 0 for every request, which encrypt() treats as failure;
        // the destructor restores the saved source so later tests get working randomness.
        BrokenRandom() { m_previous = security::SetRandomBytesSource([](unsigned char*, int) { return 0; }); }
        ~BrokenRandom() { security::SetRandomBytesSource(m_previous); }
        security::RandomBytesSource m_previous;
    } broken;

    Message message(0, "127.0.0.1");
    message.setBody("payload");
    EXPECT_THROW(message.encrypt(Key(KEY)), OpenSSLRuntimeError);
    // The throw comes before any ciphertext is written: the code part is still empty and the body
    // still holds the plaintext.
    EXPECT_EQ(0u, message.getCodeLength());
    EXPECT_EQ("payload", message.getBody());
}

// A frame that arrived encrypted: code, IV and tag as the encryption left them.
class ReceivedFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_message.setBody("reply payload");
        ASSERT_GT(m_message.encrypt(Key(KEY)), 0);
        m_code = m_message.getCode();
    }

    Message m_message{0, "127.0.0.1"};
    std::string m_code;
};

TEST_F(ReceivedFrameTest, DecryptsUnderTheSameKey)
{
    // decrypt() returns the plaintext length, 13 for "reply payload", moves the plaintext into the
    // body and empties the code part.
    EXPECT_EQ(13, m_message.decrypt(Key(KEY)));
    EXPECT_EQ("reply payload", m_message.getBody());
    EXPECT_EQ(13u, m_message.getBodyLength());
    EXPECT_EQ(0u, m_message.getCodeLength());
}

TEST_F(ReceivedFrameTest, AnyAlterationFailsAndLeavesCodeAndBodyAsReceived)
{
    struct Case
    {
        const char* name;
        void (*alter)(Message&);
        std::string key;
    };
    // Each case changes one input that GCM authenticates: a tag bit, the last tag byte, a
    // ciphertext bit, byte 11 (the last of the 12 nonce bytes) or the key.
    const Case cases[] = {
        {"tag bit", [](Message& m) { m.getAtag()[0] ^= 0x01; }, KEY},
        {"last tag byte", [](Message& m) { m.getAtag()[15] ^= 0x80; }, KEY},
        {"ciphertext bit",
         [](Message& m) {
             std::string code = m.getCode();
             code[3] ^= 0x10;
             m.setCode(code);
         },
         KEY},
        {"iv byte", [](Message& m) { m.getIvec()[11] ^= 0x01; }, KEY},
        {"other key", [](Message&) {}, std::string("fedcba9876543210", 16)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Message message(0, "127.0.0.1");
        message.setCode(m_code);
        // The IV and tag are copied as raw 16-byte buffers from the encrypting message before the
        // case alters one of them.
        std::memcpy(message.getIvec(), m_message.getIvec(), 16);
        std::memcpy(message.getAtag(), m_message.getAtag(), 16);
        c.alter(message);
        const std::string before = message.getCode();

        EXPECT_EQ(-1, message.decrypt(Key(c.key)));
        EXPECT_EQ(before, message.getCode());
        EXPECT_TRUE(message.getBody().empty());
    }
}

TEST(MessageCryptoTest, EmptyCodePartDecryptsToNothing)
{
    Message message(0, "127.0.0.1");
    // An empty code part decrypts to an empty body with result 1, just as encrypt() returns 1 for
    // an empty body.
    EXPECT_EQ(1, message.decrypt(Key(KEY)));
    EXPECT_TRUE(message.getBody().empty());
}

TEST(MessageHmacTest, CertifyNeedsANonEmptyExactMatch)
{
    struct Case
    {
        std::string held;
        std::string expected;
        long result;
    };
    // certifyHmac returns 0 only when the held HMAC is non-empty and matches the expected text
    // byte for byte; an empty pair, a different last byte, a different letter case and a prefix
    // all give -1.
    const Case cases[] = {
        {"", "", -1},
        {"ABCDEF", "", -1},
        {"ABCDEF", "ABCDEF", 0},
        {"ABCDEF", "ABCDEE", -1},
        {"ABCDEF", "abcdef", -1},
        {"ABC", "ABCDEF", -1},
    };
    for (const Case& c : cases)
    {
        Message message(0, "127.0.0.1");
        message.setHmac(c.held);
        EXPECT_EQ(c.result, message.certifyHmac(c.expected)) << "held '" << c.held << "' expected '" << c.expected << "'";
    }
}

} // namespace
