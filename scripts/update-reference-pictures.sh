#!/usr/bin/env bash
# Regenerates the committed reference pictures of the picture checks, on
# purpose: after a deliberate change of how a window looks, or after merging
# one. Builds the picture programs, runs them with
# QUILLON_WRITE_REFERENCE_PICTURES=1 (the only way the checks write into
# test/pictures) and lists the pictures that changed. Look at every changed
# picture before committing it.
#
#   QUILLON_BUILD_DIR           build folder (default: ./build)
#   CMAKE_BUILD_PARALLEL_LEVEL  build and test jobs (default: 4)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUILLON_BUILD_DIR:-$root/build}"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-4}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

# Every picture test is named after its program.
mapfile -t programs < <(cd "$build" && ctest -N -R screenshot | sed -n 's/^ *Test *#[0-9]*: //p')
cmake --build "$build" --parallel "$jobs" --target "${programs[@]}"
(cd "$build" && QUILLON_WRITE_REFERENCE_PICTURES=1 ctest -R screenshot --parallel "$jobs" --output-on-failure)
# Once more as the tests run: the new references must hold.
(cd "$build" && ctest -R screenshot --parallel "$jobs" --output-on-failure)
git -C "$root" status --short -- test/pictures
