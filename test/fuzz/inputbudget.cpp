#include "inputbudget.h"

#include <cstdlib>

#include <malloc.h>
#include <pthread.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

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

void Print(const Phase& phase, double thread, double wall, double grown)
{
    std::fprintf(stderr, "%s: %.2f s of %s time", phase.name, thread, phase.limits.wholeProcess ? "process" : "thread");
    if (phase.limits.judgesTime)
        std::fprintf(stderr, " (budget %.2f s)", phase.limits.threadSeconds);
    std::fprintf(stderr, ", %.2f s of wall time (%s %.2f s), heap grown by %.1f MiB (budget %.1f MiB)\n", wall,
                 phase.limits.judgesTime ? "budget" : "hang guard", phase.limits.wallSeconds,
                 grown / (1024.0 * 1024.0), static_cast<double>(phase.limits.heapBytes) / (1024.0 * 1024.0));
}

// Fails when the phase is over its budget; with QUILLON_FUZZ_PRINT_FIGURES
// set, an ending phase prints its figures all the same.
void Check(const Phase& phase, bool ending = false)
{
    const double thread = Seconds(phase.threadClock) - phase.threadStart;
    const double wall = Seconds(CLOCK_MONOTONIC) - phase.wallStart;
    const std::size_t heap = Heap();
    const double grown = heap > phase.heapStart ? static_cast<double>(heap - phase.heapStart) : 0.0;
    const char* broken = nullptr;
    if (phase.limits.judgesTime && thread > phase.limits.threadSeconds)
        broken = phase.limits.wholeProcess ? "an input holds the process's threads no longer than the CPU-time budget"
                                           : "an input holds its thread no longer than the thread-time budget";
    else if (grown > static_cast<double>(phase.limits.heapBytes))
        broken = "an input grows the heap no more than the memory budget";
    else if (wall > phase.limits.wallSeconds)
        broken = phase.limits.judgesTime ? "an input ends within the wall-time budget (nothing blocks)"
                                         : "an input ends (the hang guard)";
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
    phase.heapStart = Heap();
    phase.wallStart = Seconds(CLOCK_MONOTONIC);
    phase.threadStart = Seconds(phase.threadClock);
    phase.running = true;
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
