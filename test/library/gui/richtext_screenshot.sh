#!/usr/bin/env bash
# Takes the editor window's picture on a virtual X display and checks that a
# non-blank picture with the text's dark red was written.
set -euo pipefail
program="$1"
picture="$2"
rm -f "$picture"
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: screenshot skipped"
  exit 77
fi
# A real X server, not the offscreen platform.
"$(dirname "$0")/../../../test/support/onxdisplay.sh" 1280x1024x24 "$program" "$picture"
test -s "$picture"
"$program" --verify "$picture"
