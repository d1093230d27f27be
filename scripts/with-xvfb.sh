#!/bin/sh
# Runs a command inside a private X server of its own (no window manager) and
# passes on the command's exit status.
dir=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -nolisten tcp -nolisten unix-abstract 3>"$dir/display" 2>"$dir/log" &
xpid=$!
i=0
while [ ! -s "$dir/display" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
if [ ! -s "$dir/display" ]; then
  echo "with-xvfb: Xvfb did not start" >&2; cat "$dir/log" >&2
  kill "$xpid" 2>/dev/null; rm -rf "$dir"; exit 1
fi
DISPLAY=":$(head -n 1 "$dir/display")"
export DISPLAY
"$@"
rc=$?
kill "$xpid" 2>/dev/null
wait "$xpid" 2>/dev/null
rm -rf "$dir"
exit $rc
