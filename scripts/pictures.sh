#!/usr/bin/env bash
# Makes the pictures of docs/images: runs the picture checks (on a virtual X
# display, pinned clock, time zone, font set and style) and copies the
# pictures they took. Most windows are logged on to the stand-in server's demo
# world; the document editor, the keyring, the message editor and the message
# reader are filled by their tests, and the console's two log lines are the
# program's own for two listings its test asks for (docs/windows.md says so
# too). A check that fails stops
# the script: a broken window makes no picture.
#
#   QUILLON_BUILD_DIR           build folder (default: ./build)
#   CMAKE_BUILD_PARALLEL_LEVEL  build and test jobs (default: 4)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUILLON_BUILD_DIR:-$root/build}"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-4}"
images="$root/docs/images"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

mapfile -t programs < <(cd "$build" && ctest -N -R screenshot | sed -n 's/^ *Test *#[0-9]*: //p')
cmake --build "$build" --parallel "$jobs" --target "${programs[@]}"
(cd "$build" && ctest -R screenshot --parallel "$jobs" --output-on-failure)

# docs/images/<name>.png from the picture a check took.
pictures=(
  "console:test/product/client/view/console_screenshot.png"
  "document-browser:test/e2e/documentbrowser_screenshot.png"
  "document-editor:test/library/gui/documenteditor_screenshot.png"
  "keyring:test/product/client/view/keyring_screenshot.png"
  "message-browser:test/product/client/view/messagebrowser_screenshot.png"
  "message-editor:test/product/client/view/messageeditor_screenshot.png"
  "message-reader:test/product/client/view/messagereader_screenshot.png"
  "user-group-browser:test/product/client/view/dialogpictures/user-group-browser.png"
  "create-key-wizard-hours:test/product/client/view/dialogpictures/create-document-key-wizard-hours.png"
  "search-dialog:test/product/client/dialog/searchdialog_screenshot.png"
  "restore-wizard:test/product/client/wizard/restorewizard_screenshot.png"
  "document-browser-and-editor:test/e2e/documentwindows_screenshot.png"
)
mkdir -p "$images"
for entry in "${pictures[@]}"; do
  cp "$build/${entry#*:}" "$images/${entry%%:*}.png"
done
ls -l "$images"
