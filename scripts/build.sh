#!/usr/bin/env bash
# Configures and builds the whole tree into ./build (or $QUILLON_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUILLON_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${QUILLON_BUILD_TYPE:-Release}"
cmake --build "$build" --parallel "$(nproc)"
