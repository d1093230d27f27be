#!/bin/sh
# Renders binding sheets in a real browser engine (headless Chromium) and
# checks how they read: the sheets of every game that ships
# (resources/configs/*.zvk, resources/demo/demo.zvk) and of a configuration
# with hostile names (tests/engine/sheets/hostile_names.zvk), in both styles.
#   - no page needs horizontal scrolling in a window 1000 pixels wide;
#   - on the layout sheets of the games that ship, every label fits its place
#     whole in a window of 1400x1000;
#   - a label too long for its place ends with an ellipsis and carries its
#     whole text as its title.
# A screenshot of every page is saved in OUTDIR (default: a new temporary
# folder), to look at. Prints one line per page and ends with status 1 when a
# check fails. Installs Debian's chromium package when it is missing (as
# root; only it and what it depends on, no recommended packages).
# Usage: sh scripts/sheet-check.sh [BUILD_FOLDER] [OUTDIR]   (default: build)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/sheet-tools.sh"
sheet_tools sheet-check "$1"
out=${2:-$(mktemp -d)}
mkdir -p "$out"

# Measures the page once it has loaded and appends the findings to it as a
# <pre id="probe">: the page's width, and each label whose text is wider than
# its place.
cat >"$work/probe.js" <<'EOF'
window.addEventListener('load', function () {
  var lines = ['width ' + document.documentElement.scrollWidth + ' ' + window.innerWidth];
  var labels = document.querySelectorAll('div[class]');
  for (var i = 0; i != labels.length; i++) {
    var label = labels[i];
    if (!/_[ab]$/.test(label.className)) continue;
    var range = document.createRange();
    range.selectNodeContents(label);
    var natural = Math.ceil(range.getBoundingClientRect().width);
    if (natural <= label.clientWidth) continue;
    var whole = label.textContent.replace(/\s+/g, ' ').trim();
    lines.push('cut ' + label.className + ' ' + getComputedStyle(label).textOverflow + ' ' +
               (label.title == whole ? 'titled' : 'untitled') + ' ' + whole.substring(0, 60));
  }
  var pre = document.createElementNS('http://www.w3.org/1999/xhtml', 'pre');
  pre.id = 'probe';
  pre.textContent = lines.join('\n');
  document.body.appendChild(pre);
});
EOF

problems=0
# check NAME PAGE WIDTH HEIGHT SHIPPED: measures the page and takes its picture.
check() {
  name=$1 page=$2 width=$3 height=$4 shipped=$5
  sed 's#</body>#<script src="probe.js"></script></body>#' "$page" >"$work/probed.html"
  browse "$work/probed.html" "$width" "$height" --virtual-time-budget=3000 --dump-dom |
    sed -n '/<pre id="probe">/,/<\/pre>/p' | sed 's/<[^>]*>//g' >"$work/probe.txt"
  browse "$page" "$width" "$height" --screenshot="$out/$name-${width}x$height.png" >/dev/null
  set -- $(head -n 1 "$work/probe.txt")
  verdict=ok
  if [ "$#" -ne 3 ]; then
    verdict="not measured"
  elif [ "$2" -gt "$3" ]; then
    verdict="needs horizontal scrolling ($2 px wide in $3)"
  elif [ "$shipped" = 1 ] && grep -q '^cut ' "$work/probe.txt"; then
    verdict="labels cut: $(grep '^cut ' "$work/probe.txt" | cut -d' ' -f2 | tr '\n' ' ')"
  elif grep '^cut ' "$work/probe.txt" | grep -qv ' ellipsis titled '; then
    verdict="labels cut without an ellipsis and title"
  fi
  echo "$name ${width}x$height: $verdict ($(grep -c '^cut ' "$work/probe.txt" || true) labels shortened)"
  [ "$verdict" = ok ] || problems=$((problems + 1))
}

# sheets NAME CONFIG SHIPPED: both sheets of every game of the file.
sheets() {
  index=0
  while printf 'call createConfigurationFile %s 1 %s/layout.html\ncall createConfigurationFile %s 0 %s/readable.html\n' \
      "$index" "$work" "$index" "$work" | "$replay" "$2" >/dev/null 2>&1; do
    check "$1-$index-layout" "$work/layout.html" 1000 1000 0
    [ "$3" = 1 ] && check "$1-$index-layout" "$work/layout.html" 1400 1000 1
    check "$1-$index-readable" "$work/readable.html" 1000 1000 0
    index=$((index + 1))
  done
}

for config in "$root"/resources/configs/*.zvk "$root/resources/demo/demo.zvk"; do
  sheets "$(basename "$config" .zvk)" "$config" 1
done
sheets hostile_names "$root/tests/engine/sheets/hostile_names.zvk" 0

echo "sheet-check: pictures in $out"
if [ "$problems" -gt 0 ]; then
  echo "sheet-check: $problems pages do not read well" >&2
  exit 1
fi
echo "sheet-check: every page reads well"
