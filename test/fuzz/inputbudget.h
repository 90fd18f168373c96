#ifndef QUILLON_TEST_FUZZ_INPUTBUDGET_H
#define QUILLON_TEST_FUZZ_INPUTBUDGET_H

#include <cstddef>

// The cost one input may have on the thread that processes it: its CPU time
// (CLOCK_THREAD_CPUTIME_ID, so that other users of the machine do not count),
// the heap it grows (what the allocator holds for the program, its own
// bookkeeping left out) and, for what blocks without spending CPU time, its
// wall time. A thread of its own samples them while a phase runs, so an input
// that hangs fails as soon as it is past the hang guard, and the phase is
// judged when it ends. A failure stops the process through fuzz::Fail.
//
// Two modes. A fuzzing run (scripts/fuzz.sh) judges the time an input takes
// as the product judges a body: an input within threadSeconds passes, and
// past it, its time is set against a yardstick measured at once in the same
// process on the same clock (for richtext_fuzz, a bare read of a mebibyte of
// plain paragraphs), which a loaded machine slows alike: it passes within
// `ratio` yardsticks. No fixed time fails an input; the wall time fails
// only an input that waits, far longer than its CPU time and the budget.
// A replay of the committed corpus by the test command
// (QUILLON_FUZZ_REPLAY=1, set by the corpus tests of test/fuzz/CMakeLists.txt)
// shares a loaded machine with every other test, where no time is a
// verdict: it judges the heap alone, and wall time only as a hang guard of
// minutes; the target checks instead the work its input made (what the
// toolkit read, for richtext_fuzz). The tests fuzz_*_corpus hold the replay
// to this.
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
    // False in a corpus replay: threadSeconds is not judged, and
    // wallSeconds is a hang guard.
    bool judgesTime = true;
    // Past threadSeconds, the yardsticks an input may take.
    double ratio = 20.0;
};

// The work the time of an input is set against, done on the calling thread
// (by default, sorting a few mebibytes of numbers).
void setYardstick(void (*work)());

// Fuzzing: 1 s of thread time, or past it 20 yardsticks; 20 s of wall time
// beyond ten times the CPU time; under the sanitizers (and libFuzzer's
// counters) ten times those times and 60 yardsticks; 256 MiB of heap. A corpus replay:
// the same heap, no thread-time budget, a hang guard of ten minutes.
Limits defaults();

// True in a corpus replay (QUILLON_FUZZ_REPLAY set to 1).
bool replaying();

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
