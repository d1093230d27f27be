#!/bin/sh
# Takes the README's picture of the runtime's main window: the configurations
# of the program folder (build/bin/configs) in the main window, inside a
# private Xvfb server, saved as resources/screenshots/velkaro-runtime.png. The
# program's other windows and its dialogs (preferences, filters, calibration,
# rename) are saved beside it in a temporary folder and named on standard
# output, to look at.
# Usage: scripts/runtime-screenshot.sh [BUILD_FOLDER] [OUT.png]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
out=${2:-"$root/resources/screenshots/velkaro-runtime.png"}
cmake --build "$build" --target runtime_window_screenshot runtime_dialogs_screenshot velkaro_shipped_configs
pictures=$(mktemp -d)
QT_QPA_PLATFORM=xcb "$root/scripts/with-xvfb.sh" "$build/bin/runtime_window_screenshot" "$build/bin" \
  "$pictures/velkaro" 1000 560
QT_QPA_PLATFORM=xcb "$root/scripts/with-xvfb.sh" "$build/bin/runtime_dialogs_screenshot" "$build/bin" \
  "$pictures/velkaro-dialog"
cp "$pictures/velkaro-main.png" "$out"
echo "wrote $out"
echo "the other windows: $pictures/velkaro-*.png"
