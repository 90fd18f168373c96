#!/usr/bin/env bash
# Takes the keyring's picture on a virtual X display; the program checks it
# with the picture check (geometry and the committed reference).
set -euo pipefail
program="$1"
picture="$2"
rm -f "$picture"
# A real X server, not the offscreen platform.
"$(dirname "$0")/../../../../test/support/onxdisplay.sh" 1280x1024x24 "$program" "$picture"
