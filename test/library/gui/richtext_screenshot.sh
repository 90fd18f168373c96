#!/usr/bin/env bash
# Takes the editor window's picture on a virtual X display and checks that a
# non-blank picture with the text's dark red was written.
set -euo pipefail
program="$1"
picture="$2"
rm -f "$picture"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: screenshot skipped"
  exit 77
fi
# A real X server, not the offscreen platform.
env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$picture"
test -s "$picture"
"$program" --verify "$picture"
