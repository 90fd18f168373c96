/*
 * Checks the hashing helpers against published vectors and pinned values: HashText against
 * SHA-256, HashUrl against SHA-1, the long HashPassword form against PBKDF2 and HashMessage
 * against HMAC-SHA1. All return upper-case hex. The pointer-and-length forms count one terminating
 * byte in each length, so callers pass size() + 1, and lengths of 0 or 1 both mean empty input.
 * The single-string HashUserName and HashPassword hash the clear text with a fixed 32-byte suffix
 * of their own, and their outputs are pinned.
 */
#include "cryptoconstants.h"
#include "cryptolengtherror.h"
#include "cryptotestbytes.h"
#include "hashing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

using cryptotest::Upper;

namespace {

// The 56-character (448-bit) message shared by the SHA-256 and SHA-1 vectors below.
const char* const ABC_448 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";

struct TextVector
{
    std::string input;
    const char* digest;
};

// True when text has exactly size characters, all upper-case hex digits.
bool IsUpperHex(const std::string& text, std::size_t size)
{
    return text.size() == size
        && text.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

TEST(HashTextTest, MatchesPublishedSha256Digests)
{
    // One million 'a's and a text with an embedded NUL show that the whole std::string is hashed,
    // not a C-string prefix.
    const TextVector vectors[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {ABC_448, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {std::string("a\0b", 3), "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
    };
    for (const TextVector& v : vectors) {
        const std::string digest = HashText(v.input);
        // The vectors are written in lower case, but HashText returns upper case.
        EXPECT_EQ(Upper(v.digest), digest) << "input of " << v.input.size() << " bytes";
        EXPECT_TRUE(IsUpperHex(digest, 64)) << digest;
    }
}

TEST(HashTextTest, PointerLengthCountsOneTerminatingByte)
{
    const std::string empty = Upper("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    const std::string abc = Upper("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    struct Case
    {
        const char* data;
        unsigned long length;
        std::string digest;
    };
    // length counts a terminator: 4 over "abcd" hashes "abc", and lengths 0 and 1 both hash
    // nothing.
    const Case cases[] = {
        {nullptr, 0, empty},  // must not wrap around to a huge length
        {"abc", 0, empty},
        {"abc", 1, empty},
        {"abc", 4, abc},
        {"abcd", 4, abc},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.digest, HashText(c.data, c.length)) << "length " << c.length;
}

TEST(HashUrlTest, MatchesPublishedSha1DigestsOverEveryByte)
{
    const TextVector vectors[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {ABC_448, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"https://example.org/a?b=c", "9acdf90bfb324a748ddf27e91f3cd87dd9930270"},
    };
    // The URL vector shows that punctuation such as ':', '/', '?' and '=' is hashed as given.
    for (const TextVector& v : vectors) {
        const std::string digest = HashUrl(v.input);
        EXPECT_EQ(Upper(v.digest), digest) << v.input;
        EXPECT_TRUE(IsUpperHex(digest, 40)) << digest;
    }
}

// One PBKDF2 case, with keyLength in bytes; derived holds 2 × keyLength hex digits.
struct Pbkdf2Vector
{
    std::string password;
    std::string salt;
    int iterations;
    int keyLength;
    const char* derived;
};

// RFC 6070 (the 16777216-iteration case is left out for its running time).
const Pbkdf2Vector RFC6070[] = {
    {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
    {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
    {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
    {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
     "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
    {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
     "56fa6aa75548099dcc37d7f03425e0c3"},
};

TEST(HashPasswordTest, Pbkdf2MatchesRfc6070)
{
    for (const Pbkdf2Vector& v : RFC6070) {
        // Both lengths get + 1 for the terminator the pointer form expects; the last vector's NULs
        // show that the length, not strlen, bounds the input.
        const std::string derived = HashPassword(
            v.password.c_str(), v.password.size() + 1,
            reinterpret_cast<const unsigned char*>(v.salt.c_str()), v.salt.size() + 1,
            v.iterations, v.keyLength);
        EXPECT_EQ(Upper(v.derived), derived) << v.iterations << " iterations";
    }
}

TEST(HashPasswordTest, ShortFormsUse4096IterationsAnd16Bytes)
{
    // The only vector with 4096 iterations and 16 bytes; the assertions catch a reordering of the
    // table.
    const Pbkdf2Vector& v = RFC6070[4];
    ASSERT_EQ(4096, v.iterations);
    ASSERT_EQ(16, v.keyLength);
    // The string form, and the pointer form with iterations and key length left out, must both
    // give this vector's result.
    EXPECT_EQ(Upper(v.derived), HashPassword(v.password, v.salt));
    EXPECT_EQ(Upper(v.derived),
              HashPassword(v.password.c_str(), v.password.size() + 1,
                           reinterpret_cast<const unsigned char*>(v.salt.c_str()),
                           v.salt.size() + 1));
}

TEST(HashPasswordTest, Pbkdf2LengthsOfZeroMeanEmptyInput)
{
    const unsigned char salt[] = "salt";
    // Zero lengths ignore the given password and salt text.
    EXPECT_EQ(Upper("1e437a1c79d75be61e91141dae20affc4892cc99"),
              HashPassword("password", 0, salt, 0, 1, 20));
    // Null pointers with zero lengths equal empty strings with length 1.
    EXPECT_EQ(HashPassword("", 1, salt, 1, 1, 20), HashPassword(nullptr, 0, nullptr, 0, 1, 20));
}

TEST(HashPasswordTest, Pbkdf2RefusesUnusableLengths)
{
    const unsigned char salt[] = "salt";
    // One past INT_MAX even after the terminator is taken off, so it is too large for an int.
    const unsigned long tooLong = static_cast<unsigned long>(INT_MAX) + 2;
    struct Case
    {
        unsigned long passwordLength;
        unsigned long saltLength;
        int keyLength;
        const char* what;
    };
    // Key lengths of zero or below fail with "bad key size"; oversized password or salt lengths
    // fail with "bad data size".
    const Case cases[] = {
        {9, 5, 0, "bad key size"},
        {9, 5, -16, "bad key size"},
        {tooLong, 5, 16, "bad data size"},
        {9, tooLong, 16, "bad data size"},
    };
    for (const Case& c : cases) {
        try {
            HashPassword("password", c.passwordLength, salt, c.saltLength, 1, c.keyLength);
            ADD_FAILURE() << "accepted key length " << c.keyLength;
        } catch (const CryptoLengthError& e) {
            EXPECT_STREQ(c.what, e.what());
        }
    }
}

struct HmacVector
{
    std::string key;
    std::string data;
    const char* mac;
};

TEST(HashMessageTest, MatchesPublishedHmacSha1Values)
{
    // RFC 2202 test cases 1, 2 and 6, and the empty key over empty data.
    const HmacVector vectors[] = {
        {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {"", "", "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d"},
    };
    for (const HmacVector& v : vectors) {
        // Data and key both get + 1 for the terminator; here the key length is an int.
        const std::string mac =
            HashMessage(reinterpret_cast<const unsigned char*>(v.data.c_str()), v.data.size() + 1,
                        v.key.c_str(), static_cast<int>(v.key.size()) + 1);
        EXPECT_EQ(Upper(v.mac), mac) << v.data;
        EXPECT_TRUE(IsUpperHex(mac, 40)) << mac;
    }
}

TEST(HashMessageTest, ZeroLengthsMeanEmptyKeyAndData)
{
    const unsigned char data[] = "data";
    // Zero lengths ignore "data" and "key" and give the MAC of an empty key over empty data.
    EXPECT_EQ(Upper("fbdb1d1b18aa6c08324b7d64b71fb76370690e1d"), HashMessage(data, 0, "key", 0));
}

TEST(HashMessageTest, UsesTheBuiltInKeyWhenNoneIsGiven)
{
    // The built-in key is 32 upper-case hex characters, used as text.
    EXPECT_TRUE(IsUpperHex(HMAC_SKEY, 32)) << HMAC_SKEY;
    const std::string message = "hello";
    // The explicit call passes the built-in key's characters plus one, the same form the shorter
    // overloads must reproduce.
    const std::string withBuiltInKey =
        HashMessage(reinterpret_cast<const unsigned char*>(message.c_str()), message.size() + 1,
                    HMAC_SKEY, static_cast<int>(std::strlen(HMAC_SKEY)) + 1);

    // The string overload and the pointer overload without a key both fall back to HMAC_SKEY.
    EXPECT_EQ(withBuiltInKey, HashMessage(message));
    EXPECT_EQ(withBuiltInKey,
              HashMessage(reinterpret_cast<const unsigned char*>(message.c_str()),
                          message.size() + 1));
    // Pinned: a changed built-in key would no longer match what peers compute.
    EXPECT_EQ("666F3826E29E54D622CB3DC6807C29A8CA8A3A0E", withBuiltInKey);
}

TEST(SaltedHashTest, SuffixesAreFixedThirtyTwoByteValuesThatDiffer)
{
    // Each suffix is 32 bytes and is the same on every call; user names and passwords use
    // different suffixes.
    EXPECT_EQ(32u, security::UserNameSuffix().size());
    EXPECT_EQ(32u, security::PasswordSuffix().size());
    EXPECT_EQ(security::UserNameSuffix(), security::UserNameSuffix());
    EXPECT_NE(security::UserNameSuffix(), security::PasswordSuffix());
}

TEST(SaltedHashTest, EmptyClearTextHashesTheSuffixAlone)
{
    // With empty clear text the hash equals HashText of the suffix alone.
    EXPECT_EQ(HashText(security::UserNameSuffix()), HashUserName(""));
    EXPECT_EQ(HashText(security::PasswordSuffix()), HashPassword(""));
}

TEST(SaltedHashTest, HashesStayThoseTheServerKeeps)
{
    // Pinned values: the server stores names and passwords hashed with the
    // same suffixes, so any change here locks every user out.
    struct Case
    {
        // The function-pointer type selects the single-string overloads of HashUserName and
        // HashPassword.
        std::string (*hash)(const std::string&);
        std::string clearText;
        const char* expected;
    };
    const Case cases[] = {
        {&HashUserName, "", "65D7F461777A23E21BEC05A2B5170342D293FB444DAA8AE694F4F0DFFB843086"},
        {&HashUserName, "alice", "C5157C8EB8DDABCA576045EDF041EA119CA99871517584FBB903A48311A8B0DA"},
        {&HashPassword, "", "9620C657FA5879B4ECFDD50FF7231150EBEABCDEA743D368DBF9A5D7E2F30DDD"},
        {&HashPassword, "correct horse",
         "69491E15A75558CF5EB4C3F1000754142EB14D42735E1B83B9676E4BE5E894D9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.hash(c.clearText)) << '"' << c.clearText << '"';
}

TEST(SaltedHashTest, EveryByteOfTheClearTextCounts)
{
    // UTF-8 text may carry any byte; nothing may cut it at a NUL.
    EXPECT_NE(HashUserName("a"), HashUserName(std::string("a\0b", 3)));
    EXPECT_NE(HashPassword("a"), HashPassword(std::string("a\0b", 3)));
    // The same text hashed as a name and as a password differs through the suffixes, and letter
    // case changes the hash.
    EXPECT_NE(HashUserName("alice"), HashPassword("alice"));
    EXPECT_NE(HashUserName("alice"), HashUserName("Alice"));
}

} // namespace
