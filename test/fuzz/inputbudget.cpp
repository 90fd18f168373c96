#include "inputbudget.h"

#include <cstdlib>

#include <malloc.h>
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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
    // The yardstick's time, and how many times it a phase may take; 0
    // without a yardstick.
    double yardstickSeconds = 0;
    double yardstickRatio = 0;
    double (*measure)() = nullptr;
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
    std::fprintf(stderr, "%s: %.2f s of %s time (budget %.2f s", phase.name, thread,
                 phase.limits.wholeProcess ? "process" : "thread", phase.limits.threadSeconds);
    if (phase.yardstickRatio > 0)
        std::fprintf(stderr, ": %.1f× the yardstick's %.3f s; %.1f×", phase.yardstickRatio, phase.yardstickSeconds,
                     thread / phase.yardstickSeconds);
    std::fprintf(stderr, "), %.2f s of wall time (budget %.2f s), heap grown by %.1f MiB (budget %.1f MiB)\n", wall,
                 phase.limits.wallSeconds, grown / (1024.0 * 1024.0),
                 static_cast<double>(phase.limits.heapBytes) / (1024.0 * 1024.0));
}

// Fails when the phase is over its budget (while it runs, over `timeSlack`
// times its thread-time budget); with QUILLON_FUZZ_PRINT_FIGURES set, an
// ending phase prints its figures all the same.
void Check(const Phase& phase, bool ending = false, double timeSlack = 1)
{
    const double thread = Seconds(phase.threadClock) - phase.threadStart;
    const double wall = Seconds(CLOCK_MONOTONIC) - phase.wallStart;
    const std::size_t heap = Heap();
    const double grown = heap > phase.heapStart ? static_cast<double>(heap - phase.heapStart) : 0.0;
    const char* broken = nullptr;
    if (thread > phase.limits.threadSeconds * timeSlack)
        broken = phase.limits.wholeProcess ? "an input holds the process's threads no longer than the CPU-time budget"
                                           : "an input holds its thread no longer than the thread-time budget";
    else if (grown > static_cast<double>(phase.limits.heapBytes))
        broken = "an input grows the heap no more than the memory budget";
    else if (wall > phase.limits.wallSeconds)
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
            Check(phase, false, phase.yardstickRatio > 0 ? 5 : 1);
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
    // The corpus replays of the test suite share a loaded machine with every
    // other test: their thread time is judged against a yardstick, and they
    // scale the wall time, which counts the time other processes take.
    if (const char* scale = std::getenv("QUILLON_FUZZ_TIME_SCALE")) {
        const double factor = std::strtod(scale, nullptr);
        if (factor >= 1.0)
            limits.wallSeconds *= factor;
    }
    return limits;
}

double yardstickRatio()
{
    const char* ratio = std::getenv("QUILLON_FUZZ_YARDSTICK_RATIO");
    return ratio == nullptr ? 0 : std::max(0.0, std::strtod(ratio, nullptr));
}

void setYardstick(double (*measure)(), double ratio)
{
    const double seconds = measure();
    Phase& phase = ThePhase();
    const std::lock_guard<std::mutex> lock(phase.mutex);
    phase.measure = measure;
    phase.yardstickRatio = ratio;
    phase.yardstickSeconds = seconds;
}

void start(const char* name, const Limits& limits)
{
    static std::once_flag watcher;
    std::call_once(watcher, [] { std::thread(Watch).detach(); });
    Phase& phase = ThePhase();
    const std::lock_guard<std::mutex> lock(phase.mutex);
    phase.name = name;
    phase.limits = limits;
    if (phase.yardstickRatio > 0)
        phase.limits.threadSeconds = phase.yardstickRatio * phase.yardstickSeconds;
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
    std::unique_lock<std::mutex> lock(phase.mutex);
    const double thread = Seconds(phase.threadClock) - phase.threadStart;
    if (phase.yardstickRatio > 0 && thread > phase.limits.threadSeconds) {
        // Over the yardstick as it was: measured again, the load may have
        // grown since. The phase stands still meanwhile.
        phase.running = false;
        const double pausedAt = Seconds(CLOCK_MONOTONIC);
        lock.unlock();
        const double seconds = phase.measure();
        lock.lock();
        phase.yardstickSeconds = seconds;
        phase.limits.threadSeconds = std::max(phase.limits.threadSeconds, phase.yardstickRatio * seconds);
        phase.threadStart += Seconds(phase.threadClock) - phase.threadStart - thread;
        phase.wallStart += Seconds(CLOCK_MONOTONIC) - pausedAt;
    }
    Check(phase, true);
    phase.running = false;
}

} // namespace fuzz::inputbudget
