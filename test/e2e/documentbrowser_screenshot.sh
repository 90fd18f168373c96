#!/usr/bin/env bash
# Takes the document browser's picture on a virtual X display and checks that
# a picture of the window's size with the colours of its icons was written.
set -euo pipefail
program="$1"
picture="$2"
rm -f "$picture"
# A real X server, not the offscreen platform; DejaVu is the default font.
ONXDISPLAY_PLATFORM=xcb "$(dirname "$0")/../../test/support/onxdisplay.sh" 1280x1024x24 "$program" "$picture"
test -s "$picture"
"$program" --verify "$picture"
