/*
 * Checks that security::RandomBytes draws from whatever source SetRandomBytesSource installed,
 * throws when that source fails, never calls it for zero bytes, and by default yields fresh bytes.
 * SetUp zeroes the shared call counter and TearDown installs nullptr again, which puts RAND_bytes
 * back, so each test starts from the default source.
 */
#include "opensslruntimeerror.h"
#include "randombytes.h"

#include <openssl/rand.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Counts calls to either fake source; SetUp resets it so each test sees only its own calls.
int g_calls = 0;

int FillingSource(unsigned char* buffer, int length)
{
    ++g_calls;
    std::fill(buffer, buffer + length, static_cast<unsigned char>(0xA5));
    return 1;
}

int FailingSource(unsigned char*, int)
{
    ++g_calls;
    return 0;
}

class RandomBytesTest : public ::testing::Test
{
protected:
    void SetUp() override { g_calls = 0; }
    void TearDown() override { security::SetRandomBytesSource(nullptr); }
};

TEST_F(RandomBytesTest, DrawsFromTheInstalledGenerator)
{
    // SetRandomBytesSource returns the source it replaces, so this first call shows RAND_bytes is
    // the default and the one at the end shows the fake was in use.
    EXPECT_EQ(&RAND_bytes, security::SetRandomBytesSource(&FillingSource));
    std::vector<unsigned char> buffer(16, 0);

    security::RandomBytes(buffer.data(), buffer.size());

    EXPECT_EQ(std::vector<unsigned char>(16, 0xA5), buffer);
    EXPECT_EQ(&FillingSource, security::SetRandomBytesSource(nullptr));
}

TEST_F(RandomBytesTest, AFailedGeneratorThrowsInsteadOfLeavingBytesUnset)
{
    security::SetRandomBytesSource(&FailingSource);
    unsigned char buffer[16] = {};
    try {
        security::RandomBytes(buffer, sizeof buffer);
        ADD_FAILURE() << "no error from a failed generator";
    } catch (const OpenSSLRuntimeError& e) {
        EXPECT_STREQ("RAND_bytes", e.what());
    }
    // Exactly one call: the failure is reported at once, with no retry.
    EXPECT_EQ(1, g_calls);
}

TEST_F(RandomBytesTest, NothingToDrawAsksTheGeneratorForNothing)
{
    security::SetRandomBytesSource(&FailingSource);
    EXPECT_NO_THROW(security::RandomBytes(nullptr, 0));
    EXPECT_EQ(0, g_calls);
}

TEST_F(RandomBytesTest, TheRealGeneratorGivesFreshBytesEachTime)
{
    std::vector<unsigned char> first(32, 0), second(32, 0);
    security::RandomBytes(first.data(), first.size());
    security::RandomBytes(second.data(), second.size());
    // Two independent 32-byte draws match with odds of one in 2^256, so equality here would mean
    // the source repeats itself.
    EXPECT_NE(first, second);
    EXPECT_NE(std::vector<unsigned char>(32, 0), first);
}

} // namespace
