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
};

// 1 s of thread time, 256 MiB of heap, 20 s of wall time; under the
// sanitizers (and libFuzzer's counters) ten times the time; the variable
// QUILLON_FUZZ_TIME_SCALE (at least 1) multiplies the times.
Limits defaults();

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
