/*
 * Tests EncodePassword and DecodePassword, which turn a 64-character password hash into a salted
 * encoding and check a hash against it. security::SetRandomBytesSource swaps the salt generator
 * for CountingSource, whose fixed salt lets the output be pinned, or for sources that fail. The
 * fixture's TearDown puts the real generator back after every test. The tests fix the layout (32
 * salt characters, then 32 derived characters, all upper-case hex), show matching is exact and
 * case-sensitive, pin the order of the length errors, and show encoding stops when no salt can be
 * drawn.
 */
#include "cryptolengtherror.h"
#include "encodedpassword.h"
#include "hashing.h"
#include "opensslruntimeerror.h"
#include "randombytes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// The encoding of HashPassword("1234") under the salt bytes 00 01 ... 0F.
const char* const PINNED_ENCODING = "000102030405060708090A0B0C0D0E0F59A461CCE58EBA87255DB88E9428CBD4";

// Fills the buffer with 0, 1, 2, ... and returns 1, the success value of RAND_bytes; a 16-byte
// salt request thus gets bytes 00 to 0F.
int CountingSource(unsigned char* buffer, int length)
{
    for (int i = 0; i < length; ++i)
        buffer[i] = static_cast<unsigned char>(i);
    return 1;
}

// Returns 0, a RAND_bytes failure, and leaves the buffer untouched.
int FailingSource(unsigned char*, int)
{
    return 0;
}

// Returns -1, as RAND_bytes does when the operation is unsupported; the encoder must treat this as
// failure too.
int UnsupportedSource(unsigned char*, int)
{
    return -1;
}

// Restores the real generator whatever a test did to it.
class EncodedPasswordTest : public ::testing::Test
{
protected:
    void TearDown() override { security::SetRandomBytesSource(nullptr); }

    // A 64-character hash, the only length that EncodePassword and DecodePassword accept.
    const std::string m_hash = HashPassword("1234");
};

template <typename Call>
std::string LengthErrorOf(Call call)
{
    try {
        call();
    } catch (const CryptoLengthError& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(EncodedPasswordTest, EncodingIsSaltTextThenDerivedText)
{
    // The salt becomes bytes 00 to 0F, so the result must equal the pinned encoding.
    security::SetRandomBytesSource(&CountingSource);

    // The salt text itself, not its 16 raw bytes, salts the derivation.
    EXPECT_EQ(PINNED_ENCODING, EncodePassword(m_hash));
}

TEST_F(EncodedPasswordTest, EachEncodingHasItsOwnSaltAndAllOfThemMatch)
{
    const std::string first = EncodePassword(m_hash);
    const std::string second = EncodePassword(m_hash);

    // The two encodings differ only because the real generator draws a new salt on each call.
    EXPECT_NE(first, second);
    for (const std::string& encoded : {first, second}) {
        EXPECT_EQ(64u, encoded.size());
        // Upper-case hex only; together with the size of 64 this is the stored layout.
        EXPECT_EQ(std::string::npos, encoded.find_first_not_of("0123456789ABCDEF")) << encoded;
        EXPECT_TRUE(DecodePassword(m_hash, encoded)) << encoded;
    }
}

TEST_F(EncodedPasswordTest, OnlyTheSameClearTextMatches)
{
    const std::string encoded = EncodePassword(m_hash);

    EXPECT_TRUE(DecodePassword(HashPassword("1234"), encoded));
    // Neighbouring, longer, empty and space-prefixed clear texts must all fail.
    for (const char* other : {"1235", "12345", "", " 1234"})
        EXPECT_FALSE(DecodePassword(HashPassword(other), encoded)) << '"' << other << '"';
    // The user-name hash of the same text is a different hash.
    EXPECT_FALSE(DecodePassword(HashUserName("1234"), encoded));
}

TEST_F(EncodedPasswordTest, AnEncodingIsComparedCaseSensitively)
{
    // Both halves name the same bytes in lower case, yet neither may match.
    const std::string encoded = PINNED_ENCODING;
    // Lowers the characters in [from, to); the EXPECT_NE makes sure the range held letters, since
    // an all-digit range would leave the text unchanged and prove nothing.
    auto lowered = [&](std::size_t from, std::size_t to) {
        std::string text = encoded;
        for (std::size_t i = from; i < to; ++i)
            text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        EXPECT_NE(encoded, text);
        return text;
    };

    EXPECT_TRUE(DecodePassword(m_hash, encoded));
    // Characters 32 to 63 hold the derived text, and 0 to 31 hold the salt text.
    EXPECT_FALSE(DecodePassword(m_hash, lowered(32, 64))) << "derived half lowered";
    EXPECT_FALSE(DecodePassword(m_hash, lowered(0, 32))) << "salt half lowered";
}

TEST_F(EncodedPasswordTest, AnAlteredEncodingDoesNotMatch)
{
    const std::string encoded = EncodePassword(m_hash);
    // Alters the first and last character of the salt half (0, 31) and of the derived half (32,
    // 63).
    for (std::size_t position : {0u, 31u, 32u, 63u}) {
        std::string altered = encoded;
        // Swaps '0' and '1' and turns anything else into '0', so the character always changes and
        // stays a hex digit.
        altered[position] = altered[position] == '0' ? '1' : '0';
        EXPECT_FALSE(DecodePassword(m_hash, altered)) << "character " << position;
    }
}

TEST_F(EncodedPasswordTest, LengthErrorsComeInTheirOrder)
{
    // Lengths of 63, 64 and 65 around the one accepted length.
    const std::string h64(64, 'A'), h63(63, 'A'), h65(65, 'A');
    const std::string e64(64, 'B'), e63(63, 'B'), e65(65, 'B');
    struct Case
    {
        std::string hash;
        std::string encoded;
        const char* what;
    };
    // The hash length is checked first: whenever it is wrong the error is "bad pass size",
    // whatever the encoding is. "bad key size" appears only when the hash has 64 characters and
    // the encoding does not.
    const Case decodeCases[] = {
        {h63, e64, "bad pass size"},  {h63, e63, "bad pass size"}, {"", "", "bad pass size"},
        {h65, e65, "bad pass size"},  {h64, e63, "bad key size"},  {h64, e65, "bad key size"},
        {h64, "", "bad key size"},
    };
    for (const Case& c : decodeCases)
        EXPECT_EQ(c.what, LengthErrorOf([&] { DecodePassword(c.hash, c.encoded); }))
            << c.hash.size() << "/" << c.encoded.size();

    // Encoding checks only the hash and gives the same message.
    for (const std::string& hash : {h63, h65, std::string()})
        EXPECT_EQ("bad pass size", LengthErrorOf([&] { EncodePassword(hash); })) << hash.size();
}

TEST_F(EncodedPasswordTest, NoPasswordIsEncodedWithoutASalt)
{
    // A return of 0 or -1 from the source must both end in an OpenSSLRuntimeError naming
    // RAND_bytes, and no encoding may come back.
    for (security::RandomBytesSource broken : {&FailingSource, &UnsupportedSource}) {
        security::SetRandomBytesSource(broken);
        try {
            const std::string encoded = EncodePassword(m_hash);
            ADD_FAILURE() << "encoded without a salt: " << encoded;
        } catch (const OpenSSLRuntimeError& e) {
            EXPECT_STREQ("RAND_bytes", e.what());
        }
    }
}

} // namespace
