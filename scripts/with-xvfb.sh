#!/bin/sh
# Runs a command inside a private X server of its own and passes on the
# command's exit status. With --wm first, a window manager (openbox) runs on
# that server too, as on a user's desktop (no system tray).
wm=0
if [ "$1" = "--wm" ]; then wm=1; shift; fi
dir=$(mktemp -d) || exit 1
# The server picks a free display number itself and writes it once it
# accepts clients. Servers that start and end beside it (other tests) can
# take a number from under it, and then it ends: it is started again. On a
# busy machine a start can take seconds.
attempt=1
while :; do
  : >"$dir/display"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -nolisten tcp -nolisten unix-abstract 3>"$dir/display" 2>"$dir/log" &
  xpid=$!
  i=0
  while [ ! -s "$dir/display" ] && [ $i -lt 1200 ] && kill -0 "$xpid" 2>/dev/null; do sleep 0.05; i=$((i + 1)); done
  [ -s "$dir/display" ] && break
  kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null
  if [ $attempt -ge 5 ]; then
    echo "with-xvfb: Xvfb did not start" >&2; cat "$dir/log" >&2
    rm -rf "$dir"; exit 1
  fi
  attempt=$((attempt + 1))
done
DISPLAY=":$(head -n 1 "$dir/display")"
export DISPLAY
wmpid=
if [ $wm -eq 1 ]; then
  openbox --sm-disable >"$dir/wm.log" 2>&1 &
  wmpid=$!
  # The window manager is ready once it names itself on the root window.
  i=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    if [ $i -ge 1200 ]; then
      echo "with-xvfb: the window manager did not start" >&2; cat "$dir/wm.log" >&2
      kill "$wmpid" "$xpid" 2>/dev/null; rm -rf "$dir"; exit 1
    fi
    sleep 0.05; i=$((i + 1))
  done
fi
"$@"
rc=$?
[ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null && wait "$wmpid" 2>/dev/null
kill "$xpid" 2>/dev/null
wait "$xpid" 2>/dev/null
rm -rf "$dir"
exit $rc
