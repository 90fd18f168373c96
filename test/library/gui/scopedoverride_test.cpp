/*
 * Checks, with one typed test per seam, that a ScopedOverride makes the given replacement the
 * seam's current() object while it lives and puts the earlier one back when it ends, also when
 * overrides nest. SeamNames labels each typed case with the seam it covers. InstalledSeam stands
 * for seams set through install() and keeps a built-in default. A last test holds ScopedTimeouts,
 * which lowers MessageChannel's time-outs and minimum rate, to the same nesting rule.
 */
#include <chrono>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "clock.h"
#include "filechooser.h"
#include "messagechannel.h"
#include "offbusexchange.h"
#include "scopedoverride.h"
#include "scopedtimeouts.h"

namespace {

// A seam that is put in place with install() rather than setCurrent(), as
// the window factories are.
class InstalledSeam
{
public:
    virtual ~InstalledSeam() = default;

    // Falls back to a function-local static whenever nothing is installed, so current() never
    // yields null and the default keeps one address that the tests can compare.
    static const InstalledSeam& current()
    {
        static const InstalledSeam own;
        return Installed != nullptr ? *Installed : own;
    }
    // Passing nullptr returns current() to the built-in default.
    static void install(const InstalledSeam* seam) { Installed = seam; }

private:
    static const InstalledSeam* Installed;
};

const InstalledSeam* InstalledSeam::Installed = nullptr;

class FixedClock : public utils::Clock
{
public:
    TimePoint now() const override { return TimePoint(); }
};

// Each seam with a class that can stand in for it.
template <class Seam, class Replacement>
struct SeamPair
{
    using SeamType = Seam;
    using ReplacementType = Replacement;
};

// The cases are named after the seam rather than after the pair's type.
struct SeamNames
{
    // The index gtest passes is ignored, so the name depends only on the seam type.
    // SeamPair<utils::Clock, FixedClock> is reported as "Clock", and any other seam falls through
    // to "InstalledSeam".
    template <class Pair>
    static std::string GetName(int)
    {
        using Seam = typename Pair::SeamType;
        if (std::is_same<Seam, utils::Clock>::value)
            return "Clock";
        if (std::is_same<Seam, FileChooser>::value)
            return "FileChooser";
        if (std::is_same<Seam, OffBusExchange>::value)
            return "OffBusExchange";
        return "InstalledSeam";
    }
};

template <class Pair>
class ScopedOverrideTest : public ::testing::Test
{
protected:
    using Seam = typename Pair::SeamType;
    using Replacement = typename Pair::ReplacementType;
};

using Seams = ::testing::Types<SeamPair<utils::Clock, FixedClock>, SeamPair<FileChooser, FileChooser>,
                               SeamPair<OffBusExchange, OffBusExchange>, SeamPair<InstalledSeam, InstalledSeam>>;
TYPED_TEST_SUITE(ScopedOverrideTest, Seams, SeamNames);

TYPED_TEST(ScopedOverrideTest, PutsTheSeamsOwnBackOnScopeExit)
{
    using Seam = typename TestFixture::Seam;
    // Read before any override, so the final check proves the seam's own object is back, not
    // merely some object.
    const Seam* own = &Seam::current();
    const typename TestFixture::Replacement replacement;
    {
        // For FileChooser, OffBusExchange and InstalledSeam the replacement is another instance of
        // the seam's own class, so only its address tells it apart.
        const testing_support::ScopedOverride<Seam> override(replacement);
        EXPECT_EQ(&Seam::current(), &replacement);
    }
    EXPECT_EQ(&Seam::current(), own);
}

TYPED_TEST(ScopedOverrideTest, NestedOverridesPutBackTheOuterOne)
{
    using Seam = typename TestFixture::Seam;
    const Seam* own = &Seam::current();
    const typename TestFixture::Replacement outer;
    const typename TestFixture::Replacement inner;
    {
        const testing_support::ScopedOverride<Seam> outerOverride(outer);
        {
            // When this ends, the seam must return to the outer replacement, not to the seam's
            // default.
            const testing_support::ScopedOverride<Seam> innerOverride(inner);
            EXPECT_EQ(&Seam::current(), &inner);
        }
        EXPECT_EQ(&Seam::current(), &outer);
    }
    EXPECT_EQ(&Seam::current(), own);
}

// The channel's time-outs and minimum rate are a seam of values rather than
// of an object: the same rule holds for them.
TEST(ScopedTimeouts, NestedLoweringsPutBackTheValuesInForceBefore)
{
    using std::chrono::milliseconds;
    const long connect = MessageChannel::getConnectTimeout().msec();
    const long transfer = MessageChannel::getTransferTimeout().msec();
    const auto rate = MessageChannel::getMinimumRate();
    {
        const testing_support::ScopedTimeouts outer(milliseconds(900), milliseconds(800), 4096);
        {
            // No rate is given here; the checks below expect the minimum rate to stay at the outer
            // 4096.
            const testing_support::ScopedTimeouts inner(milliseconds(700), milliseconds(300));
            EXPECT_EQ(MessageChannel::getConnectTimeout().msec(), 700);
            EXPECT_EQ(MessageChannel::getTransferTimeout().msec(), 300);
            EXPECT_EQ(MessageChannel::getMinimumRate(), 4096u);
        }
        EXPECT_EQ(MessageChannel::getConnectTimeout().msec(), 900);
        EXPECT_EQ(MessageChannel::getTransferTimeout().msec(), 800);
        EXPECT_EQ(MessageChannel::getMinimumRate(), 4096u);
    }
    // Compared with the values read at the start, so the test holds whatever the defaults are.
    EXPECT_EQ(MessageChannel::getConnectTimeout().msec(), connect);
    EXPECT_EQ(MessageChannel::getTransferTimeout().msec(), transfer);
    EXPECT_EQ(MessageChannel::getMinimumRate(), rate);
}

} // namespace
