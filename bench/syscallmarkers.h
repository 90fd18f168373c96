#ifndef QUILLON_BENCH_SYSCALLMARKERS_H
#define QUILLON_BENCH_SYSCALLMARKERS_H

#include <unistd.h>

#include <cstdint>
#include <string>

// Marks the timed loop of a benchmark in a system-call trace, so that
// bench/exchange_syscalls.sh can count the calls of the loop alone: one
// failing access() with a name of its own before the loop, and one that
// carries the iteration count after it. Each costs one system call per run,
// not per iteration.
namespace syscallmarkers {

inline void Begin(const char* benchmark)
{
    ::access((std::string("/quillon-bench-begin/") + benchmark).c_str(), F_OK);
}

inline void End(const char* benchmark, std::int64_t iterations)
{
    ::access((std::string("/quillon-bench-end/") + benchmark + "/" + std::to_string(iterations)).c_str(), F_OK);
}

} // namespace syscallmarkers

#endif
