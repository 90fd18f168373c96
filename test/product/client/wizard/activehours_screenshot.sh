#!/usr/bin/env bash
# Takes the active hours page's picture on a virtual X display and checks it.
set -euo pipefail
program="$1"
picture="$2"
rm -f "$picture"
"$(dirname "$0")/../../../../test/support/onxdisplay.sh" 1280x1024x24 "$program" "$picture"
