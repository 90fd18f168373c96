/*
 * Tests the Cryptographer session-key holder. A fresh one holds a 16-byte key with every byte zero
 * and reports itself clear. Writing any byte through getEkey installs a key, and clear() zeroes it
 * again. The process-wide ACE_Singleton instance is tested the same way and is left clear at the
 * end, so later users of it start from that state. The key buffer is then fed to the free AES-GCM
 * helpers for a round trip, the member hashing and password methods are compared with the free
 * helpers, and the two error types are caught as standard exception kinds.
 */
#include "cryptographer.h"

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace {

using CryptographerSingleton = ACE_Singleton<Cryptographer, ACE_Null_Mutex>;

// True when the first AES_EKEY_BLOCK_SIZE bytes at key are zero; key must point at that many
// readable bytes.
bool AllZero(const char* key)
{
    static const char ZERO[AES_EKEY_BLOCK_SIZE] = {};
    return 0 == std::memcmp(key, ZERO, AES_EKEY_BLOCK_SIZE);
}

TEST(CryptographerTest, StartsWithAnAllZeroSessionKey)
{
    Cryptographer cryptographer;
    // Pins the key size that the positions and copies below rely on, so a changed constant fails
    // here first.
    EXPECT_EQ(16u, AES_EKEY_BLOCK_SIZE);
    EXPECT_TRUE(AllZero(cryptographer.getEkey()));
    EXPECT_TRUE(cryptographer.isClear());
}

TEST(CryptographerTest, AnyNonZeroKeyByteMeansAKeyIsInstalled)
{
    // Checks the first, a middle and the last byte, so isClear must look at the whole buffer and
    // not only its first byte.
    for (std::size_t position : {std::size_t{0}, std::size_t{7}, AES_EKEY_BLOCK_SIZE - 1}) {
        // A fresh object for each position, so each case starts clear.
        Cryptographer cryptographer;
        cryptographer.getEkey()[position] = '\x01';
        EXPECT_FALSE(cryptographer.isClear()) << "byte " << position;

        cryptographer.clear();
        EXPECT_TRUE(cryptographer.isClear()) << "byte " << position;
        EXPECT_TRUE(AllZero(cryptographer.getEkey()));
    }
}

TEST(CryptographerTest, ProcessHasOneInstanceWhoseKeyChangesInPlace)
{
    // With ACE_Null_Mutex, instance() takes no lock, so this is only checked from one thread; both
    // calls must return the same object.
    Cryptographer* cryptographer = CryptographerSingleton::instance();
    ASSERT_NE(nullptr, cryptographer);
    EXPECT_EQ(cryptographer, CryptographerSingleton::instance());

    // What a log-on installs through getEkey every later user sees.
    const unsigned char key[AES_EKEY_BLOCK_SIZE] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                                    0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    // Copies all 16 bytes; sizeof key equals AES_EKEY_BLOCK_SIZE by its declaration.
    std::memcpy(cryptographer->getEkey(), key, sizeof key);
    EXPECT_FALSE(CryptographerSingleton::instance()->isClear());
    EXPECT_EQ(0, std::memcmp(key, CryptographerSingleton::instance()->getEkey(), sizeof key));

    // Clears through a new instance() call and checks through the saved pointer, which shows both
    // name one object; it also leaves the process instance clear for later tests.
    CryptographerSingleton::instance()->clear();
    EXPECT_TRUE(cryptographer->isClear());
}

TEST(CryptographerTest, SessionKeyEncryptsAndDecryptsAFrameBody)
{
    Cryptographer cryptographer;
    std::memcpy(cryptographer.getEkey(), "0123456789abcdef", AES_EKEY_BLOCK_SIZE);
    // key points into the object's own buffer rather than at a copy, so clear() below changes what
    // it reads without reassigning it.
    const auto* key = reinterpret_cast<const unsigned char*>(cryptographer.getEkey());
    const std::string body = "serialized request";
    // A fixed IV keeps the test repeatable; encrypt and decrypt must be given the same iv and tag.
    unsigned char iv[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    unsigned char tag[16];
    std::string code(body.size(), '\0');
    // On success AesGcmEncrypt writes body.size() bytes into code and fills the 16-byte tag,
    // returning the byte count.
    ASSERT_EQ(static_cast<int>(body.size()),
              AesGcmEncrypt(body.c_str(), reinterpret_cast<unsigned char*>(&code[0]), body.size(),
                            key, iv, tag));

    std::string plain(body.size(), '\0');
    // Decryption checks the tag made by encryption and returns the plaintext length when it
    // matches.
    EXPECT_EQ(static_cast<int>(body.size()),
              AesGcmDecrypt(reinterpret_cast<const unsigned char*>(code.data()), &plain[0],
                            code.size(), key, iv, tag));
    EXPECT_EQ(body, plain);

    // The all-zero key of a cleared session does not open it.
    cryptographer.clear();
    // The ciphertext, IV and tag are unchanged, but key now reads the cleared buffer; the expected
    // result is -1.
    EXPECT_EQ(-1, AesGcmDecrypt(reinterpret_cast<const unsigned char*>(code.data()), &plain[0],
                                code.size(), key, iv, tag));
}

TEST(CryptographerTest, MembersGiveTheHelpersResults)
{
    Cryptographer cryptographer;
    // Each member must give the same result as the free helper of the same name for the same
    // input.
    EXPECT_EQ(HashUserName("alice"), cryptographer.hashUserName("alice"));
    EXPECT_EQ(HashPassword("secret"), cryptographer.hashPassword("secret"));
    EXPECT_EQ(HashMessage("message"), cryptographer.hashMessage("message"));

    // Setting and checking a passcode the way the wizards and openers do.
    const std::string stored = cryptographer.encodePassword(cryptographer.hashPassword("secret"));
    EXPECT_TRUE(cryptographer.decodePassword(cryptographer.hashPassword("secret"), stored));
    EXPECT_FALSE(cryptographer.decodePassword(cryptographer.hashPassword("Secret"), stored));
    // Clear text does not have a hash's length, so encoding is refused with a length error.
    EXPECT_THROW(cryptographer.encodePassword("secret"), CryptoLengthError);
}

TEST(CryptoErrorTest, ErrorsAreTheStandardKindsTheApplicationReports)
{
    // The application logs length errors and other exceptions differently.
    try {
        // Catching by the standard base shows CryptoLengthError is a std::length_error and keeps
        // its message.
        throw CryptoLengthError("bad digest length");
    } catch (const std::length_error& e) {
        EXPECT_STREQ("bad digest length", e.what());
    }
    try {
        // The length_error handler comes first, so the test fails if OpenSSLRuntimeError were ever
        // a length error.
        throw OpenSSLRuntimeError("EVP_EncryptUpdate");
    } catch (const std::length_error&) {
        ADD_FAILURE() << "a library failure is no length error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("EVP_EncryptUpdate", e.what());
    }
}

} // namespace
