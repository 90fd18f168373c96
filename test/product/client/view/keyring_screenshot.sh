#!/usr/bin/env bash
# Takes the keyring's picture on a virtual X display and checks that a
# non-blank picture was written.
set -euo pipefail
program="$1"
picture="$2"
rm -f "$picture"
# A real X server, not the offscreen platform.
"$(dirname "$0")/../../../../test/support/onxdisplay.sh" 1280x1024x24 "$program" "$picture"
test -s "$picture"
"$program" --verify "$picture"
