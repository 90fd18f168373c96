#!/usr/bin/env bash
# Installs the dependencies, builds everything and starts the client.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${QUILLON_BUILD_DIR:-$root/build}"
if [ -x "$build/product/client/quillon-client" ]; then
  exec "$build/product/client/quillon-client" "$@"
fi
echo "Built in $build; the client program is not part of this build yet."
