#!/usr/bin/env bash
# Installs the dependencies, builds everything but the benchmarks and runs
# every test with CTest. Then it builds the whole program and every test once
# more with AddressSanitizer and UndefinedBehaviorSanitizer (with clang when it
# is installed, which also makes the fuzz targets libFuzzer programs) in a
# second build folder and runs them there, windows, end-to-end and display
# tests included; any report fails the run. Both builds replay the fuzz
# corpora of test/fuzz.
#
#   QUILLON_BUILD_DIR           build folder (default: ./build)
#   QUILLON_SANITIZE_BUILD_DIR  sanitized build folder (default: ./build-sanitize)
#   QUILLON_NO_SANITIZE=1       skip the sanitized build and its tests
#   CMAKE_BUILD_PARALLEL_LEVEL  build and test jobs (default: one per core)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
# The benchmarks run no test; scripts/build.sh builds them.
QUILLON_BENCH=OFF "$root/scripts/build.sh"
build="${QUILLON_BUILD_DIR:-$root/build}"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

status=0
(cd "$build" && ctest --output-on-failure --parallel "$jobs" --timeout 300) || status=1

if [ "${QUILLON_NO_SANITIZE:-0}" != "1" ]; then
  sanitize="${QUILLON_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
  compiler=()
  if command -v clang++ > /dev/null; then
    compiler=(-DCMAKE_CXX_COMPILER=clang++)
  fi
  cmake -S "$root" -B "$sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_SANITIZE=ON "${compiler[@]}"
  cmake --build "$sanitize" --parallel "$jobs"
  # A report ends the process that made it with a failure, leaks included
  # (those of the system's own libraries are listed in the suppressions).
  # verify_asan_link_order=0: tests that start programs with LD_PRELOAD.
  # intercept_tls_get_addr=0: this compiler's runtime records the dynamic
  # thread-local blocks of the libraries the toolkit loads with sizes of
  # nothing it allocated, and its leak check then crashes reading them at exit
  # ("Tracer caught signal 11" after every case passed). Without that record
  # the check finds only more leaks, never fewer.
  export ASAN_OPTIONS="detect_leaks=1:verify_asan_link_order=0:detect_stack_use_after_return=1:strict_string_checks=1:intercept_tls_get_addr=0:suppressions=$root/test/sanitizers/asan.supp"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$root/test/sanitizers/lsan.supp:print_suppressions=0"
  (cd "$sanitize" && ctest --output-on-failure --parallel "$jobs" --timeout 600) || status=1
fi
exit "$status"
