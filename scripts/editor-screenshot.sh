#!/bin/sh
# Takes the README's picture of the editor's main window: builds the picture
# program, opens resources/screenshots/editor-sample.zvk in the main window
# inside a private Xvfb server and saves resources/screenshots/velkaro-editor.png.
# Usage: scripts/editor-screenshot.sh [BUILD_FOLDER] [OUT.png]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
out=${2:-"$root/resources/screenshots/velkaro-editor.png"}
cmake --build "$build" --target velkaro-editor-screenshot
QT_QPA_PLATFORM=xcb "$root/scripts/with-xvfb.sh" "$build/bin/velkaro-editor-screenshot" \
  "$root/resources/screenshots/editor-sample.zvk" "$out"
echo "wrote $out"
