#!/usr/bin/env bash
# Configures and builds the whole tree into ./build (or $QUILLON_BUILD_DIR),
# with CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set, else one per core.
# QUILLON_BENCH=OFF leaves the benchmarks out (the test command does).
# Targets given as arguments are built alone, with what they need.
#
#   scripts/build.sh [target ...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUILLON_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${QUILLON_BUILD_TYPE:-Release}" \
  -DQUILLON_BENCH="${QUILLON_BENCH:-ON}"
targets=()
if [ "$#" -gt 0 ]; then
  targets=(--target "$@")
fi
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
