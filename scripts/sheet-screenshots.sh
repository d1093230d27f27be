#!/bin/sh
# Takes the README's screenshots of the binding sheet: velkaro-replay writes
# both sheets of resources/demo/sheet_showcase.zvk with the program folder's
# stylesheet and pictures, and headless Chromium photographs each page inside
# a private Xvfb server. Installs Debian's chromium package when it is
# missing (as root; without recommended packages). The tests do not need any
# of this.
# Usage: sh scripts/sheet-screenshots.sh [BUILD_FOLDER]   (default: build)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/sheet-tools.sh"
sheet_tools sheet-screenshots "$1"
printf 'call createConfigurationFile 0 1 %s/layout.html\ncall createConfigurationFile 0 0 %s/readable.html\n' \
  "$work" "$work" | "$replay" "$root/resources/demo/sheet_showcase.zvk"

out="$root/docs/images"
mkdir -p "$out"
# shoot STYLE HEIGHT: the page at 1280 pixels wide, tall enough for all of it.
shoot() {
  browse --wrapper "$root/scripts/with-xvfb.sh" "$work/$1.html" 1280 "$2" --screenshot="$out/binding-sheet-$1.png"
}
shoot layout 1900
shoot readable 1830
echo "sheet-screenshots: wrote $out/binding-sheet-layout.png and binding-sheet-readable.png"
