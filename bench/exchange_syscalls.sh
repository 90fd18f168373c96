#!/bin/sh
# System calls of the client per exchange: runs one benchmark of quillon-bench
# under strace and counts the calls its own thread makes inside the timed loop
# (between the markers of bench/syscallmarkers.h), divided by the iterations.
#   bench/exchange_syscalls.sh build/bench/quillon-bench [BENCHMARK]
# BENCHMARK defaults to BM_NetworkLoopbackExchange (a peer that does no work);
# BM_ExchangeDictionarySelect runs against the stand-in. Prints the figure and
# the calls by name.
set -eu
bench=${1:?usage: $0 path/to/quillon-bench [BENCHMARK]}
name=${2:-BM_NetworkLoopbackExchange}
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT
# A short run: the count per exchange does not depend on the iterations.
strace -f -qq -o "$trace" "$bench" --benchmark_filter="^$name(/|\$)" --benchmark_min_time=0.2 >/dev/null 2>&1
awk -v name="$name" '
    # The last marked run: its thread, its calls.
    index($0, "/quillon-bench-begin/" name "\"") { tid = $1; counting = 1; delete calls; total = 0; next }
    counting && $1 == tid && index($0, "/quillon-bench-end/" name "/") {
        split($0, parts, "/quillon-bench-end/" name "/"); split(parts[2], n, "\""); iterations = n[1]
        counting = 0; next
    }
    counting && $1 == tid && $0 !~ /resumed>/ {
        call = $2; sub(/\(.*/, "", call); calls[call]++; total++
    }
    END {
        if (iterations == 0) { print "no marked run of " name " in the trace" > "/dev/stderr"; exit 1 }
        printf "%s: %.2f system calls per exchange (%d calls, %d iterations)\n", name, total / iterations, total, iterations
        for (c in calls) printf "  %-16s %.2f\n", c, calls[c] / iterations
    }' "$trace"
