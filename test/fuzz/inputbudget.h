#ifndef QUILLON_TEST_FUZZ_INPUTBUDGET_H
#define QUILLON_TEST_FUZZ_INPUTBUDGET_H

#include <cstddef>

// The cost one input may have on the thread that processes it: its CPU time
// (CLOCK_THREAD_CPUTIME_ID, so that other users of the machine do not count),
// the heap it grows (what the allocator holds for the program, its own
// bookkeeping left out) and, for what blocks without spending CPU time, its
// wall time. A thread of its own samples them while a phase runs, so an input
// over the budget fails as soon as it is over, and again when the phase
// ends. A failure stops the process through fuzz::Fail.
namespace fuzz::inputbudget {

struct Limits
{
    double threadSeconds;
    double wallSeconds;
    std::size_t heapBytes;
    // The CPU time of every thread of the process counts, not only the
    // calling thread's: for work the calling thread hands to another (a
    // print) and waits for.
    bool wholeProcess = false;
};

// 1 s of thread time, 256 MiB of heap, 20 s of wall time; under the
// sanitizers (and libFuzzer's counters) ten times the time; the variable
// QUILLON_FUZZ_TIME_SCALE (at least 1) multiplies the wall time.
Limits defaults();

// On a loaded machine (the test suite's corpus replays share it with every
// other test) a thread's CPU time grows with the load, so a fixed budget is
// either loose or flaky. With a yardstick, the thread-time budget is `ratio`
// times what `measure` (the same toolkit's work on an ordinary body, in
// seconds of the calling thread's time) takes in the same process: measured
// once here, and again when an input goes over it, the input being judged
// against the yardstick as it is then. While a phase runs, only an input
// over five times its budget fails at once. The variable
// QUILLON_FUZZ_YARDSTICK_RATIO asks for this mode; yardstickRatio() is 0
// without it.
double yardstickRatio();
void setYardstick(double (*measure)(), double ratio);

// Starts a phase on the calling thread; `phase` (a literal) names it in the
// failure.
void start(const char* phase, const Limits& limits);
// Ends it, checking the budget once more.
void stop();

// Called before a failure, from whichever thread finds it, to say more of
// the input (what else it broke).
void setReport(void (*report)());

} // namespace fuzz::inputbudget

#endif
