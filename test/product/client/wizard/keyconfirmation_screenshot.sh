#!/usr/bin/env bash
# Takes the document-key confirmation page's picture on a virtual X display and checks it.
set -euo pipefail
program="$1"
picture="$2"
rm -f "$picture"
env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$picture"
test -s "$picture"
"$program" --verify "$picture"
