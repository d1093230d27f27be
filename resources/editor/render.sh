#!/bin/sh
# Renders the editor's pictures (src/*.svg, our own drawings) into 64 x 64
# PNG files beside this script, which the editor compiles in. Needs
# rsvg-convert (Debian: librsvg2-bin). The output is committed; run this
# again after changing a drawing.
set -e
here=$(cd "$(dirname "$0")" && pwd)
for svg in "$here"/src/*.svg; do
  name=$(basename "$svg" .svg)
  rsvg-convert -w 64 -h 64 -o "$here/$name.png" "$svg"
done
