#!/usr/bin/env bash
# onxdisplay.sh WIDTHxHEIGHTxDEPTH PROGRAM [ARGS...]
# Runs a program on a virtual X display of its own. Xvfb chooses a free display
# number itself and reports it (-displayfd), so tests started in parallel never
# race for one, as they do when each guesses a number from the lock files.
# The program sees only the fonts of test/support/fonts.conf, so that what else
# the machine has installed changes no picture.
set -uo pipefail
fonts="$(cd "$(dirname "$0")" && pwd)/fonts.conf"
if [ ! -r /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ]; then
  echo "the DejaVu fonts are missing: install fonts-dejavu-core (scripts/install-deps.sh)" >&2
  exit 1
fi
screen="$1"
shift
dir="$(mktemp -d)"
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
# Start-up guard only: a server that never reports a display ends the test.
if ! read -r -t 60 number < "$dir/display" || [ -z "$number" ]; then
  echo "Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
env -u QT_QPA_PLATFORM DISPLAY=":$number" FONTCONFIG_FILE="$fonts" ${ONXDISPLAY_PLATFORM:+QT_QPA_PLATFORM=$ONXDISPLAY_PLATFORM} "$@"
status=$?
exit "$status"
