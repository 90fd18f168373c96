#include "inputbudget.h"

#include <cstdlib>

#include <malloc.h>
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "fuzzinput.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLON_FUZZ_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUILLON_FUZZ_ASAN 1
#endif
#ifdef QUILLON_FUZZ_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace {

std::size_t Heap()
{
#ifdef QUILLON_FUZZ_ASAN
    // The sanitizer's allocator: live bytes, its quarantine left out.
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

double Seconds(clockid_t clock)
{
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Sorts four mebibytes of numbers: work of the machine's memory and
// caches, as most inputs' is.
void SortNumbers()
{
    std::vector<std::uint32_t> numbers(1 << 20);
    std::uint32_t state = 2463534242u;
    for (std::uint32_t& number : numbers) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        number = state;
    }
    std::sort(numbers.begin(), numbers.end());
    volatile std::uint32_t kept = numbers[numbers.size() / 2];
    (void)kept;
}

void (*TheYardstick)() = SortNumbers;

// What the hang guard sets the time of a phase against: the yardstick last
// measured, on the process's first phase, or when a phase passed its budget.
constexpr double HangYardsticks = 4.0;

struct Phase
{
    std::mutex mutex;
    bool running = false;
    const char* name = "";
    fuzz::inputbudget::Limits limits{};
    clockid_t threadClock{};
    double threadStart = 0;
    double wallStart = 0;
    std::size_t heapStart = 0;
    // Seconds of the last yardstick; below zero before the first.
    double yardstick = -1;
};

// Never destroyed: the watching thread may still read it while the process
// ends.
Phase& ThePhase()
{
    static Phase* phase = new Phase;
    return *phase;
}

void (*&TheReport())()
{
    static void (*report)() = nullptr;
    return report;
}

// The yardstick's seconds on the phase's clock, measured now on this thread.
double MeasureYardstick(clockid_t clock)
{
    const double before = Seconds(clock);
    TheYardstick();
    return Seconds(clock) - before;
}

void Print(const Phase& phase, double thread, double wall, double grown)
{
    std::fprintf(stderr, "%s: %.2f s of %s time", phase.name, thread, phase.limits.wholeProcess ? "process" : "thread");
    if (phase.limits.judgesTime)
        std::fprintf(stderr, " (budget %.2f s, or %.0f yardsticks of %.3f s)", phase.limits.threadSeconds,
                     phase.limits.ratio, phase.yardstick);
    std::fprintf(stderr, ", %.2f s of wall time (%s %.2f s), heap grown by %.1f MiB (budget %.1f MiB)\n", wall,
                 phase.limits.judgesTime ? "budget" : "hang guard", phase.limits.wallSeconds,
                 grown / (1024.0 * 1024.0), static_cast<double>(phase.limits.heapBytes) / (1024.0 * 1024.0));
}

// Fails when the phase is over its budget; with QUILLON_FUZZ_PRINT_FIGURES
// set, an ending phase prints its figures all the same. While the phase
// runs, its time is set against the last yardstick with room for a machine
// loaded since (a hang); when it ends, against one measured then.
void Check(Phase& phase, bool ending = false)
{
    const double thread = Seconds(phase.threadClock) - phase.threadStart;
    const double wall = Seconds(CLOCK_MONOTONIC) - phase.wallStart;
    const std::size_t heap = Heap();
    const double grown = heap > phase.heapStart ? static_cast<double>(heap - phase.heapStart) : 0.0;
    const char* broken = nullptr;
    const fuzz::inputbudget::Limits& limits = phase.limits;
    if (limits.judgesTime && thread > limits.threadSeconds) {
        if (!ending && thread > HangYardsticks * limits.ratio * phase.yardstick)
            broken = "an input holds its thread no longer than a few times its yardsticks (a hang)";
        else if (ending) {
            phase.yardstick = MeasureYardstick(phase.threadClock);
            if (thread > limits.ratio * phase.yardstick)
                broken = limits.wholeProcess
                    ? "an input holds the process's threads within its budget of yardsticks"
                    : "an input holds its thread within its budget of yardsticks";
        }
    }
    if (broken == nullptr && grown > static_cast<double>(limits.heapBytes))
        broken = "an input grows the heap no more than the memory budget";
    if (broken == nullptr && !limits.judgesTime && wall > limits.wallSeconds)
        broken = "an input ends (the hang guard)";
    // What waits spends its wall time without CPU time; a loaded machine
    // gives an input's thread a fraction of a core.
    if (broken == nullptr && limits.judgesTime && wall > limits.wallSeconds && wall > 10.0 * thread)
        broken = "an input ends within the wall-time budget (nothing blocks)";
    if (broken == nullptr) {
        if (ending && std::getenv("QUILLON_FUZZ_PRINT_FIGURES") != nullptr)
            Print(phase, thread, wall, grown);
        return;
    }
    Print(phase, thread, wall, grown);
    if (TheReport() != nullptr)
        TheReport()();
    fuzz::Fail(broken);
}

void Watch()
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Phase& phase = ThePhase();
        const std::lock_guard<std::mutex> lock(phase.mutex);
        if (phase.running)
            Check(phase);
    }
}

} // namespace

namespace fuzz::inputbudget {

Limits defaults()
{
    constexpr std::size_t MiB = 1024 * 1024;
#ifdef QUILLON_FUZZ_ASAN
    Limits limits{10.0, 100.0, 256 * MiB};
    // The sanitizers slow the toolkit's layout of tables and shaping far
    // more than its read of plain paragraphs (three times the ratio for the
    // corpus's tables read as plain text).
    limits.ratio = 60.0;
#else
    Limits limits{1.0, 20.0, 256 * MiB};
#endif
    if (replaying()) {
        limits.judgesTime = false;
        limits.wallSeconds = 600.0;
    }
    return limits;
}

bool replaying()
{
    const char* replay = std::getenv("QUILLON_FUZZ_REPLAY");
    return replay != nullptr && std::strcmp(replay, "1") == 0;
}

void start(const char* name, const Limits& limits)
{
    static std::once_flag watcher;
    std::call_once(watcher, [] { std::thread(Watch).detach(); });
    Phase& phase = ThePhase();
    const std::lock_guard<std::mutex> lock(phase.mutex);
    phase.name = name;
    phase.limits = limits;
    if (limits.wholeProcess)
        phase.threadClock = CLOCK_PROCESS_CPUTIME_ID;
    else if (::pthread_getcpuclockid(::pthread_self(), &phase.threadClock) != 0)
        fuzz::Fail("cannot read the thread's CPU clock");
    if (limits.judgesTime && phase.yardstick < 0)
        phase.yardstick = MeasureYardstick(phase.threadClock);
    phase.heapStart = Heap();
    phase.wallStart = Seconds(CLOCK_MONOTONIC);
    phase.threadStart = Seconds(phase.threadClock);
    phase.running = true;
}

void setYardstick(void (*work)())
{
    TheYardstick = work;
}

void setReport(void (*report)())
{
    TheReport() = report;
}

void stop()
{
    Phase& phase = ThePhase();
    const std::lock_guard<std::mutex> lock(phase.mutex);
    Check(phase, true);
    phase.running = false;
}

} // namespace fuzz::inputbudget
