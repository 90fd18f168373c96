/*
 * Times DbTimestamp construction from fixed texts of several shapes, with date and time, date
 * only, compact, quoted, far-future and missing seconds, and times formatting one value back to
 * database text. Each BENCHMARK_CAPTURE binds one string to the shared parse loop, so results
 * differ only by input shape.
 */
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "dbtimestamp.h"

namespace {

// Reading the texts records carry: every date of every key, document and
// message in a listing passes through here.
void BM_DbTimestampParse(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        // Constructed inside the loop, so the parse itself is what is timed.
        DbTimestamp timestamp(text);
        benchmark::DoNotOptimize(timestamp);
    }
}

BENCHMARK_CAPTURE(BM_DbTimestampParse, database, std::string("2025-06-01 12:34:56.789012"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DbTimestampParse, date_only, std::string("2025-06-01"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DbTimestampParse, iso_basic, std::string("20250601T123456Z"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DbTimestampParse, quoted_iso, std::string("'2025-06-01T12:34:56Z'"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DbTimestampParse, sentinel, std::string("9999-12-31 00:00:00"))->Unit(benchmark::kMicrosecond);
// This text lacks the seconds field, which timed this parser's path on a short, incomplete time.
BENCHMARK_CAPTURE(BM_DbTimestampParse, unreadable, std::string("2025-06-01 12:34"))->Unit(benchmark::kMicrosecond);

void BM_DbTimestampToDbString(benchmark::State& state)
{
    // Parsed once outside the loop, so only toDbString is timed.
    const DbTimestamp timestamp(std::string("2025-06-01 12:34:56.789012"));
    for (auto _ : state)
        benchmark::DoNotOptimize(timestamp.toDbString());
}
BENCHMARK(BM_DbTimestampToDbString)->Unit(benchmark::kMicrosecond);

} // namespace
