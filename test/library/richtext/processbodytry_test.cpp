/*
 * Runs ProcessBodyTry::judge over a table of process endings: an exit code, a signal, and the
 * lines the process printed. Each ending is checked against limits made of a yardstick ratio and a
 * growth in KiB. The table expects true only when the process exited 0 with no signal, printed
 * laid-out 1, and gave cpu-ms, peak-growth-kib and yardstick-ms as single whole numbers within the
 * limits. A second test runs the same judge under default-constructed limits.
 */
#include <csignal>
#include <ostream>

#include <gtest/gtest.h>

#include "processbodytry.h"
#include "processbodytryroad.h"

namespace {

// One ending of the process and the verdict expected for it; the name labels a failure both
// through PrintTo and in the streamed message.
struct Case
{
    const char* name;
    // A killed process is written as exitCode -1 together with the signal that ended it.
    int exitCode;
    int signal;
    const char* output;
    bool safe;
};

// A failed case names itself.
void PrintTo(const Case& each, std::ostream* out)
{
    *out << each.name;
}

// Figures inside both limits: cpu-ms 400 equals 10 × yardstick 40, and 2048 KiB is half the 4096
// allowed.
const char* const Within = "laid-out 1\ncpu-ms 400\npeak-growth-kib 2048\nyardstick-ms 40\n";

// The limits of every case: 10 times the yardstick, and 4 MiB of growth.
ProcessBodyTryRoad::Limits Limits()
{
    ProcessBodyTryRoad::Limits limits;
    limits.budgetRatio = 10;
    limits.peakGrowthKiB = 4096;
    return limits;
}

class JudgeTest : public testing::TestWithParam<Case>
{
};

TEST_P(JudgeTest, SafeOnlyWhenTheProcessEndedWellAndEveryFigureIsWithinItsBudget)
{
    const Case& each = GetParam();
    EXPECT_EQ(ProcessBodyTry::judge(each.exitCode, each.signal, each.output, Limits()), each.safe) << each.name;
}

// Several cases sit at exact equality. 1800 cpu-ms against 10 × 180 passes. INT64_MAX cpu-ms
// passes with yardstick 922337203685477581, since ten of it is past INT64_MAX. It fails with one
// less, where ten yardsticks come to 9223372036854775800. The judge must therefore compare without
// its product wrapping.
const Case Cases[] = {
    {"within every budget", 0, 0, Within, true},
    {"at the budgets themselves", 0, 0, "laid-out 1\ncpu-ms 400\npeak-growth-kib 4096\nyardstick-ms 40\n", true},
    {"in another order, with other lines", 0, 0, "note x\nyardstick-ms 1\npeak-growth-kib 1\nlaid-out 1\ncpu-ms 0\n", true},
    // The process's own verdict is not enough, nor the figures alone.
    {"past ten yardsticks, though it exits 0", 0, 0, "laid-out 1\ncpu-ms 401\npeak-growth-kib 1\nyardstick-ms 40\n", false},
    {"a second past ten yardsticks of a loaded machine", 0, 0,
     "laid-out 1\ncpu-ms 1800\npeak-growth-kib 1\nyardstick-ms 180\n", true},
    {"no yardstick", 0, 0, "laid-out 1\ncpu-ms 1\npeak-growth-kib 1\n", false},
    {"a yardstick of nothing", 0, 0, "laid-out 1\ncpu-ms 1\npeak-growth-kib 1\nyardstick-ms 0\n", false},
    {"a yardstick past any number", 0, 0,
     "laid-out 1\ncpu-ms 501\npeak-growth-kib 1\nyardstick-ms 99999999999999999999\n", false},
    {"figures past any ratio", 0, 0,
     "laid-out 1\ncpu-ms 9223372036854775807\npeak-growth-kib 1\nyardstick-ms 922337203685477581\n", true},
    {"figures past any ratio, a yardstick short by one", 0, 0,
     "laid-out 1\ncpu-ms 9223372036854775807\npeak-growth-kib 1\nyardstick-ms 922337203685477580\n", false},
    {"over the growth, though it exits 0", 0, 0, "laid-out 1\ncpu-ms 1\npeak-growth-kib 4097\nyardstick-ms 40\n", false},
    {"figures within, exit code 3", 3, 0, Within, false},
    {"figures within, exit code 1", 1, 0, Within, false},
    {"figures within, killed", -1, SIGKILL, Within, false},
    {"figures within, CPU limit", -1, SIGXCPU, Within, false},
    {"not laid out", 0, 0, "laid-out 0\ncpu-ms 1\npeak-growth-kib 1\nyardstick-ms 40\n", false},
    {"no laid-out line", 0, 0, "cpu-ms 1\npeak-growth-kib 1\nyardstick-ms 40\n", false},
    {"no CPU figure", 0, 0, "laid-out 1\npeak-growth-kib 1\nyardstick-ms 40\n", false},
    {"no growth figure", 0, 0, "laid-out 1\ncpu-ms 1\nyardstick-ms 40\n", false},
    {"a negative CPU figure", 0, 0, "laid-out 1\ncpu-ms -1\npeak-growth-kib 1\nyardstick-ms 40\n", false},
    {"a CPU figure that is not a number", 0, 0, "laid-out 1\ncpu-ms 1x\npeak-growth-kib 1\nyardstick-ms 40\n", false},
    {"a growth figure past any number", 0, 0,
     "laid-out 1\ncpu-ms 1\npeak-growth-kib 99999999999999999999\nyardstick-ms 40\n", false},
    {"a figure with more fields", 0, 0, "laid-out 1\ncpu-ms 1 2\npeak-growth-kib 1\nyardstick-ms 40\n", false},
    {"nothing said", 0, 0, "", false},
};

// Endings prefixes each generated test name, and each Cases entry becomes one test.
INSTANTIATE_TEST_SUITE_P(Endings, JudgeTest, testing::ValuesIn(Cases));

// The verdict the client ships is the ratio alone: a try well under a
// second of CPU is refused past twenty yardsticks of a quiet machine, and
// one past a second passes within twenty of a loaded one.
TEST(JudgeTest, TheShippedLimitsJudgeByTheRatioAlone)
{
    // Default-constructed limits, as the client ships them; the cases imply a ratio of twenty. 900
    // ms over a 45 ms yardstick is exactly 20 and passes, while 990 ms is 22 and fails.
    const ProcessBodyTryRoad::Limits shipped;
    struct
    {
        const char* name;
        const char* output;
        bool safe;
    } cases[] = {
        {"under a second, past twenty yardsticks", "laid-out 1\ncpu-ms 990\npeak-growth-kib 1\nyardstick-ms 45\n", false},
        {"under a second, within twenty yardsticks", "laid-out 1\ncpu-ms 900\npeak-growth-kib 1\nyardstick-ms 45\n", true},
        {"past a second, within twenty yardsticks", "laid-out 1\ncpu-ms 2000\npeak-growth-kib 1\nyardstick-ms 100\n", true},
        {"a few milliseconds, no yardstick", "laid-out 1\ncpu-ms 5\npeak-growth-kib 1\n", false},
    };
    // Every case here exits 0 with no signal, so only the printed figures decide.
    for (const auto& each : cases)
        EXPECT_EQ(ProcessBodyTry::judge(0, 0, each.output, shipped), each.safe) << each.name;
}

} // namespace
