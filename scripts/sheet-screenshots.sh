#!/bin/sh
# Takes the README's screenshots of the binding sheet: velkaro-replay writes
# both sheets of resources/demo/sheet_showcase.zvk with the program folder's
# stylesheet and pictures, and headless Chromium photographs each page inside
# a private Xvfb server. Installs Debian's chromium when it is missing (as
# root). The tests do not need any of this.
# Usage: sh scripts/sheet-screenshots.sh [BUILD_FOLDER]   (default: build)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case $build in
  /*) ;;
  *) build="$root/$build" ;;
esac
replay="$build/bin/velkaro-replay"
if [ ! -x "$replay" ] || [ ! -f "$build/bin/configuration_resources/css/gamecfg.css" ]; then
  echo "sheet-screenshots: build first (make build)" >&2
  exit 1
fi
browser=$(command -v chromium || true)
if [ -z "$browser" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "sheet-screenshots: chromium is missing; run: sudo apt-get install -y chromium" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq chromium
  browser=$(command -v chromium)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'call createConfigurationFile 0 1 %s/layout.html\ncall createConfigurationFile 0 0 %s/readable.html\n' \
  "$work" "$work" | "$replay" "$root/resources/demo/sheet_showcase.zvk"

out="$root/docs/images"
mkdir -p "$out"
# shoot STYLE HEIGHT: the page at 1280 pixels wide, tall enough for all of it.
shoot() {
  rm -rf "$work/profile"
  "$root/scripts/with-xvfb.sh" "$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync --hide-scrollbars \
    --user-data-dir="$work/profile" --window-size="1280,$2" \
    --screenshot="$out/binding-sheet-$1.png" "file://$work/$1.html" 2>/dev/null
}
shoot layout 1900
shoot readable 1830
echo "sheet-screenshots: wrote $out/binding-sheet-layout.png and binding-sheet-readable.png"
