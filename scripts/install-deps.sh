#!/usr/bin/env bash
# Installs every package the client, its tests and its benchmarks need (Debian 12, as root).
# clang, its runtime libraries and llvm (symbolizer) build the fuzz targets and
# the sanitized tests (lld links them); libxkbcommon-dev is what Qt's CMake files look for (XKB);
# valgrind counts the instructions of the growth test (callgrind, and its header).
set -euo pipefail
PACKAGES=(
  cmake ninja-build pkg-config g++ python3
  clang libclang-rt-14-dev llvm lld
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-scxml-dev qt6-tools-dev qt6-l10n-tools libxkbcommon-dev
  libace-dev libssl-dev libprotobuf-dev protobuf-compiler
  libhunspell-dev hunspell-en-us libxml2-dev libxcb1-dev libfontconfig-dev
  libboost-dev libboost-date-time-dev libboost-regex-dev
  libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  tzdata fonts-dejavu-core xvfb xauth valgrind
  breeze-icon-theme adwaita-icon-theme
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
