#!/usr/bin/env bash
# Fuzzes one target of test/fuzz for a while with libFuzzer, under
# AddressSanitizer and UndefinedBehaviorSanitizer, starting from its committed
# corpus:
#
#   scripts/fuzz.sh TARGET MINUTES      (TARGET: frame, logon, cef, clocktext, richtext)
#
# It builds a sanitized build with libFuzzer's coverage counters in every
# library ($QUILLON_FUZZ_BUILD_DIR, default ./build-fuzz; only the target and
# what it links) and needs clang.
# New inputs go to a scratch folder, never into the repository; a failing
# input is written as crash-*, leak-*, timeout-* or oom-* in the current
# folder. An input's time is judged as the product judges a body, against a
# yardstick measured in the same process when the input ends (inputbudget.h),
# so that a loaded machine stops no input; libFuzzer's own time-out only
# stops one that hangs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -ne 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 TARGET MINUTES   (targets: $(cd "$root/test/fuzz/corpus" && echo *))" >&2
  exit 2
fi
target="$1"
minutes="$2"
corpus="$root/test/fuzz/corpus/$target"
if [ ! -d "$corpus" ]; then
  echo "no fuzz target $target (targets: $(cd "$root/test/fuzz/corpus" && echo *))" >&2
  exit 2
fi
if ! command -v clang++ > /dev/null; then
  echo "libFuzzer needs clang: run scripts/install-deps.sh first" >&2
  exit 1
fi
sanitize="${QUILLON_FUZZ_BUILD_DIR:-$root/build-fuzz}"
cmake -S "$root" -B "$sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_SANITIZE=ON \
  -DQUILLON_FUZZ_COVERAGE=ON -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build "$sanitize" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "${target}_fuzz"

scratch="$(mktemp -d)"
echo "Fuzzing $target for $minutes minute(s); new inputs go to $scratch"
export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/test/sanitizers/lsan.supp"
status=0
# The targets check each input's own heap growth; a window program under the
# sanitizers keeps a large allocator footprint besides (font caches, the
# quarantine), and the leak check at the end of a long run adds to it.
"$sanitize/test/fuzz/${target}_fuzz" -max_total_time=$((minutes * 60)) -print_final_stats=1 -timeout=1200 -rss_limit_mb=4096 \
  -artifact_prefix="$PWD/" \
  "$scratch" "$corpus" || status=$?
if [ "$status" -ne 0 ]; then
  cat <<MESSAGE

The target found an input that fails (see the report above). To keep it as a
test, once the fault is mended:

  cp crash-<hash> $corpus/<what-it-shows>

Every run of scripts/run-tests.sh then replays it (test fuzz_${target}_corpus).
To shrink it first: $sanitize/test/fuzz/${target}_fuzz -minimize_crash=1 -runs=10000 crash-<hash>
MESSAGE
else
  cat <<MESSAGE

No failure. The run's new inputs are in $scratch; to add the ones that reach
new code to the committed corpus (keep it small):

  $sanitize/test/fuzz/${target}_fuzz -merge=1 $corpus $scratch
MESSAGE
fi
exit "$status"
