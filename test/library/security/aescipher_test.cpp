/*
 * Checks AesGcmEncrypt, AesGcmDecrypt and AesCtrEncrypt against published test vectors and against
 * one another. Every GCM call takes a 16-byte IV buffer built by FrameIv, of which the tests
 * expect only the first 12 bytes to matter. Encrypt and decrypt return the data length, and
 * decrypt returns -1 when any one of key, IV, ciphertext or tag is altered. Further tests run
 * frames back to back, on several threads and after AesForgetKeys, to show that no state carries
 * from one call to the next. Lengths past INT_MAX are expected to throw CryptoLengthError.
 */
#include "aescipher.h"
#include "cryptolengtherror.h"
#include "cryptotestbytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using cryptotest::Bytes;
using cryptotest::FromHex;
using cryptotest::ToHex;

namespace {

// One published case: every field is hex text decoded by FromHex, and an empty plaintext or
// ciphertext is written as an empty string.
struct GcmVector
{
    const char* name;
    const char* key;
    const char* iv;
    const char* plaintext;
    const char* ciphertext;
    const char* tag;
};

// 128-bit key vectors without additional data: test cases 1 to 3 of the GCM
// specification (McGrew and Viega) and two NIST CAVS gcmEncryptExtIV128 cases.
const GcmVector GCM_VECTORS[] = {
    {"GcmSpecCase1", "00000000000000000000000000000000", "000000000000000000000000", "", "",
     "58e2fccefa7e3061367f1d57a4e7455a"},
    {"GcmSpecCase2", "00000000000000000000000000000000", "000000000000000000000000",
     "00000000000000000000000000000000", "0388dace60b6a392f328c2b971b2fe78",
     "ab6e47d42cec13bdf53a67b21257bddf"},
    {"GcmSpecCase3", "feffe9928665731c6d6a8f9467308308", "cafebabefacedbaddecaf888",
     "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
     "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255",
     "42831ec2217774244b7221b784d0d49ce3aa212f2c02a4e035c17e2329aca12e"
     "21d514b25466931c7d8f6a5aac84aa051ba30b396a0aac973d58e091473f5985",
     "4d5c2af327cd64a62cf35abd2ba6fab4"},
    {"NistPt128Count0", "7fddb57453c241d03efbed3ac44e371c", "ee283a3fc75575e33efd4887",
     "d5de42b461646c255c87bd2962d3b9a2", "2ccda4a5415cb91e135c2a0f78c9b2fd",
     "b36d1df9b9d5e596f83e8b7f52971cb3"},
    {"NistPt0Count0", "11754cd72aec309bf52f7687212e8957", "3c819d9a9bed087615030b65", "", "",
     "250327c674aaf477aef2675748cf6971"},
};

// Prints the vector's name when a parameterised test fails, in place of its raw bytes.
void PrintTo(const GcmVector& vector, std::ostream* out)
{
    *out << vector.name;
}

// The frame hands over a 16-byte IV buffer of which only 12 bytes count.
Bytes FrameIv(const char* iv12, unsigned char tail)
{
    // The 12 given bytes are extended to 16 with the tail byte. Tests pass different tails (0xEE,
    // 0x11, 0, the round number), so a result that depended on the tail would vary.
    Bytes iv = FromHex(iv12);
    iv.resize(16, tail);
    return iv;
}

class AesGcmVectorTest : public ::testing::TestWithParam<GcmVector>
{
};

TEST_P(AesGcmVectorTest, EncryptsToThePublishedCiphertextAndTag)
{
    const GcmVector& v = GetParam();
    const Bytes key = FromHex(v.key);
    const Bytes iv = FrameIv(v.iv, 0xEE);
    const Bytes plaintext = FromHex(v.plaintext);
    // One byte longer than the plaintext, so the buffer owns storage even for empty vectors; the
    // extra byte is dropped before comparing.
    Bytes ciphertext(plaintext.size() + 1, 0);
    Bytes tag(16, 0);

    const int length = AesGcmEncrypt(plaintext.data(), ciphertext.data(), plaintext.size(),
                                     key.data(), iv.data(), tag.data());

    // Encrypt reports the number of bytes written, which equals the plaintext length.
    EXPECT_EQ(static_cast<int>(plaintext.size()), length);
    ciphertext.resize(plaintext.size());
    EXPECT_EQ(v.ciphertext, ToHex(ciphertext));
    EXPECT_EQ(v.tag, ToHex(tag));
}

TEST_P(AesGcmVectorTest, DecryptsThePublishedCiphertext)
{
    const GcmVector& v = GetParam();
    const Bytes key = FromHex(v.key);
    const Bytes iv = FrameIv(v.iv, 0x11);
    const Bytes ciphertext = FromHex(v.ciphertext);
    const Bytes tag = FromHex(v.tag);
    Bytes plaintext(ciphertext.size() + 1, 0);

    const int length = AesGcmDecrypt(ciphertext.data(), plaintext.data(), ciphertext.size(),
                                     key.data(), iv.data(), tag.data());

    // For an intact tag, decrypt returns the ciphertext length.
    EXPECT_EQ(static_cast<int>(ciphertext.size()), length);
    plaintext.resize(ciphertext.size());
    EXPECT_EQ(v.plaintext, ToHex(plaintext));
}

TEST_P(AesGcmVectorTest, RejectsEveryAlteredInput)
{
    const GcmVector& v = GetParam();
    const Bytes key = FromHex(v.key);
    const Bytes iv = FrameIv(v.iv, 0);
    const Bytes ciphertext = FromHex(v.ciphertext);
    const Bytes tag = FromHex(v.tag);

    struct Tamper
    {
        const char* what;
        Bytes key, iv, ciphertext, tag;
    };
    // Each case alters exactly one input by a single bit and leaves the others as published.
    std::vector<Tamper> cases;
    auto flip = [](Bytes bytes, std::size_t index, unsigned char bit) {
        bytes[index] ^= bit;
        return bytes;
    };
    cases.push_back({"first tag bit", key, iv, ciphertext, flip(tag, 0, 0x01)});
    cases.push_back({"last tag bit", key, iv, ciphertext, flip(tag, 15, 0x80)});
    cases.push_back({"key", flip(key, 7, 0x10), iv, ciphertext, tag});
    // Index 11 is the last IV byte that counts; FrameIv's tail lies beyond it.
    cases.push_back({"12th IV byte", key, flip(iv, 11, 0x01), ciphertext, tag});
    // Vectors with empty ciphertext have no byte to flip, so for them only tag, key and IV are
    // altered.
    if (!ciphertext.empty()) {
        cases.push_back({"first ciphertext bit", key, iv, flip(ciphertext, 0, 0x01), tag});
        cases.push_back({"last ciphertext bit", key, iv,
                         flip(ciphertext, ciphertext.size() - 1, 0x80), tag});
    }

    for (const Tamper& t : cases) {
        // Sized one past the ciphertext so the buffer owns storage when the ciphertext is empty.
        Bytes plaintext(t.ciphertext.size() + 1, 0);
        // -1 is the refusal, expected for every altered input.
        EXPECT_EQ(-1, AesGcmDecrypt(t.ciphertext.data(), plaintext.data(), t.ciphertext.size(),
                                    t.key.data(), t.iv.data(), t.tag.data()))
            << "altered " << t.what;
    }
}

// The generator names each instance after its vector, e.g.
// PublishedVectors/AesGcmVectorTest.DecryptsThePublishedCiphertext/GcmSpecCase3.
INSTANTIATE_TEST_SUITE_P(PublishedVectors, AesGcmVectorTest, ::testing::ValuesIn(GCM_VECTORS),
                         [](const ::testing::TestParamInfo<GcmVector>& info) {
                             return std::string(info.param.name);
                         });

TEST(AesGcmTest, IvBytesBeyondTheTwelfthTakeNoPart)
{
    const Bytes key = FromHex("feffe9928665731c6d6a8f9467308308");
    const std::string text = "the frame body travels under the first twelve IV bytes";
    // ivA and ivB share the 12 counted bytes and differ in every tail byte, 0x00 against 0xFF.
    const Bytes ivA = FrameIv("cafebabefacedbaddecaf888", 0x00);
    const Bytes ivB = FrameIv("cafebabefacedbaddecaf888", 0xFF);
    Bytes cipherA(text.size()), cipherB(text.size()), tagA(16), tagB(16);

    AesGcmEncrypt(text.c_str(), cipherA.data(), text.size(), key.data(), ivA.data(), tagA.data());
    AesGcmEncrypt(text.c_str(), cipherB.data(), text.size(), key.data(), ivB.data(), tagB.data());

    EXPECT_EQ(cipherA, cipherB);
    EXPECT_EQ(tagA, tagB);
    std::string plain(text.size(), '\0');
    // Decrypting cipherA under ivB must succeed, so the tail is ignored when decrypting as well as
    // when encrypting.
    EXPECT_EQ(static_cast<int>(text.size()),
              AesGcmDecrypt(cipherA.data(), &plain[0], cipherA.size(), key.data(), ivB.data(),
                            tagA.data()));
    EXPECT_EQ(text, plain);
}

// Frame after frame on one thread, in both directions, under changing keys,
// with refused frames and odd lengths in between and the kept keys dropped: each result is the published one, so nothing of
// one frame (key, IV, tag, direction, a partial block) carries into the next.
TEST(AesGcmTest, FramesInAnyOrderGiveThePublishedResults)
{
    // Three rounds: the round number doubles as the IV tail byte, and round 2 begins by dropping
    // the kept keys.
    for (int round = 0; round < 3; ++round) {
        // As at log-off: the kept keys are dropped, and the frames go on.
        if (round == 2)
            AesForgetKeys();
        for (std::size_t i = 0; i < std::size(GCM_VECTORS); ++i) {
            const GcmVector& v = GCM_VECTORS[i];
            const Bytes key = FromHex(v.key);
            const Bytes iv = FrameIv(v.iv, static_cast<unsigned char>(round));
            const Bytes plaintext = FromHex(v.plaintext);
            const Bytes ciphertext = FromHex(v.ciphertext);
            Bytes out(ciphertext.size() + 1, 0);
            Bytes tag(16, 0);
            SCOPED_TRACE(std::string(v.name) + " round " + std::to_string(round));

            // Before it, a refused frame under another vector's key and IV ...
            const GcmVector& other = GCM_VECTORS[(i + 1) % std::size(GCM_VECTORS)];
            const Bytes otherKey = FromHex(other.key);
            const Bytes otherIv = FrameIv(other.iv, 0);
            // 37 bytes of 0x5c with a tag altered at byte 3, which decrypt must refuse before the
            // real frame is run.
            const Bytes text(37, 0x5c);
            Bytes badTag = FromHex(other.tag);
            badTag[3] ^= 0x40;
            Bytes scratch(text.size(), 0);
            EXPECT_EQ(-1, AesGcmDecrypt(text.data(), scratch.data(), text.size(), otherKey.data(), otherIv.data(),
                                        badTag.data()));
            // ... and a counter-mode pass over an odd length, which leaves a
            // partial block behind.
            AesCtrEncrypt(text.data(), scratch.data(), 21, otherKey.data(), otherIv.data());
            EXPECT_EQ(static_cast<int>(plaintext.size()),
                      AesGcmEncrypt(plaintext.data(), out.data(), plaintext.size(), key.data(), iv.data(),
                                    tag.data()));
            // Only the first plaintext.size() bytes of out are compared, since out holds one extra
            // byte.
            EXPECT_EQ(v.ciphertext, ToHex(Bytes(out.begin(), out.begin() + plaintext.size())));
            EXPECT_EQ(v.tag, ToHex(tag));
            EXPECT_EQ(static_cast<int>(ciphertext.size()),
                      AesGcmDecrypt(ciphertext.data(), out.data(), ciphertext.size(), key.data(), iv.data(),
                                    FromHex(v.tag).data()));
            EXPECT_EQ(v.plaintext, ToHex(Bytes(out.begin(), out.begin() + ciphertext.size())));
        }
    }
    // Counter mode after all of that still starts at the nonce.
    const Bytes zeroKey(16, 0), zeroNonce(16, 0), zeros(32, 0);
    Bytes stream(32, 0);
    // A 7-byte pass comes first. The 32-byte pass after it must still begin at block zero, so its
    // output matches the first two keystream blocks of the counter test below.
    AesCtrEncrypt(zeros.data(), stream.data(), 7, zeroKey.data(), zeroNonce.data());
    AesCtrEncrypt(zeros.data(), stream.data(), zeros.size(), zeroKey.data(), zeroNonce.data());
    EXPECT_EQ("66e94bd4ef8a2c3b884cfa59ca342b2e58e2fccefa7e3061367f1d57a4e7455a", ToHex(stream));
}

// Threads that encrypt and decrypt at once each get the published result.
TEST(AesGcmTest, ThreadsDoNotShareAFrame)
{
    std::vector<std::thread> threads;
    // Atomic because any of the four threads may count a wrong result at once; failures are
    // tallied and checked after join.
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&wrong, t] {
            // Thread t takes vector t modulo the table size, so the four threads use the first
            // four vectors.
            const GcmVector& v = GCM_VECTORS[static_cast<std::size_t>(t) % std::size(GCM_VECTORS)];
            const Bytes key = FromHex(v.key);
            const Bytes iv = FrameIv(v.iv, 0);
            const Bytes plaintext = FromHex(v.plaintext);
            // Each thread encrypts and then decrypts its vector 500 times, checking tag, length
            // and recovered text each time.
            for (int i = 0; i < 500; ++i) {
                Bytes out(plaintext.size() + 1, 0), tag(16, 0), back(plaintext.size() + 1, 0);
                AesGcmEncrypt(plaintext.data(), out.data(), plaintext.size(), key.data(), iv.data(), tag.data());
                const int n = AesGcmDecrypt(out.data(), back.data(), plaintext.size(), key.data(), iv.data(),
                                            tag.data());
                // Any mismatch in tag, returned length or recovered plaintext counts as one wrong
                // result.
                if (ToHex(tag) != v.tag || n != static_cast<int>(plaintext.size())
                    || ToHex(Bytes(back.begin(), back.begin() + n)) != v.plaintext)
                    ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, wrong.load());
}

TEST(AesGcmTest, LengthsAnIntCannotHoldAreRefusedBeforeAnyByteIsTouched)
{
    const Bytes key(16, 0), iv(16, 0), tag(16, 0);
    // The buffers are one byte long, so the call must throw on the length alone, before reading or
    // writing them.
    unsigned char input[1] = {0}, output[1] = {0}, tagOut[16] = {0};
    // INT_MAX + 1 is the smallest length an int return cannot hold; UINT_MAX + 1 is tried as well.
    const unsigned long tooLong = static_cast<unsigned long>(INT_MAX) + 1;

    for (unsigned long length : {tooLong, static_cast<unsigned long>(UINT_MAX) + 1}) {
        try {
            AesGcmEncrypt(input, output, length, key.data(), iv.data(), tagOut);
            // Reached only if no exception was thrown.
            ADD_FAILURE() << "encrypt accepted " << length;
        } catch (const CryptoLengthError& e) {
            // The exception's message is fixed as bad data size.
            EXPECT_STREQ("bad data size", e.what());
        }
        try {
            AesGcmDecrypt(input, output, length, key.data(), iv.data(), tag.data());
            ADD_FAILURE() << "decrypt accepted " << length;
        } catch (const CryptoLengthError& e) {
            EXPECT_STREQ("bad data size", e.what());
        }
    }
}

TEST(AesCtrTest, CounterStartsAtTheNonceFollowedByEightZeroBytes)
{
    // With a zero key the keystream blocks are AES(0, 0), AES(0, 1) and
    // AES(0, 2), published as H, E(K, Y0) and the ciphertext of GCM test
    // cases 1 and 2. The bytes after the eighth nonce byte take no part.
    const Bytes key(16, 0);
    Bytes nonce(16, 0);
    // Bytes 8 and 15 are nonzero, so any part they played in the counter would change the three
    // expected blocks.
    nonce[8] = 0xA5;
    nonce[15] = 0x5A;
    // 48 zero bytes give three 16-byte blocks, so the output is the keystream itself.
    const Bytes zeros(48, 0);
    Bytes output(48, 0);

    AesCtrEncrypt(zeros.data(), output.data(), zeros.size(), key.data(), nonce.data());

    EXPECT_EQ("66e94bd4ef8a2c3b884cfa59ca342b2e"
              "58e2fccefa7e3061367f1d57a4e7455a"
              "0388dace60b6a392f328c2b971b2fe78",
              ToHex(output));
}

TEST(AesCtrTest, ApplyingTheKeystreamTwiceRestoresTheText)
{
    const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes nonce = FromHex("f0f1f2f3f4f5f6f7");
    // The text ends partway through a block, so the trailing partial keystream must also cancel.
    const std::string text = "an odd-length text that ends in the middle of a block";
    Bytes once(text.size()), twice(text.size());

    AesCtrEncrypt(text.c_str(), once.data(), text.size(), key.data(), nonce.data());
    AesCtrEncrypt(once.data(), twice.data(), once.size(), key.data(), nonce.data());

    // The first pass must change the text, or the second pass restoring it would prove nothing.
    EXPECT_NE(Bytes(text.begin(), text.end()), once);
    EXPECT_EQ(Bytes(text.begin(), text.end()), twice);
}

} // namespace
