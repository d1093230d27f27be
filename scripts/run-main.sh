#!/bin/sh
# The main job of "make run". On a display it starts the runtime program
# Velkaro with the demo script as the controllers (VELKARO_DEVICE_SCRIPT): the
# program folder's configurations (the demo among them) are loaded, and the
# keys and clicks of the game for the window in front go to that window.
# Without a display it plays the demo configuration and script through
# velkaro-replay and prints the events they produce.
# Usage: sh scripts/run-main.sh [BUILD_FOLDER]   (default: build)
root=$(cd "$(dirname "$0")/.." && pwd) || exit 1
build=${1:-build}
# A relative build folder is taken from the working folder, else from the
# repository root.
case $build in
  /*) ;;
  *) [ -d "$build" ] && build="$(pwd)/$build" || build="$root/$build" ;;
esac
demo="$root/resources/demo"

if [ -n "$DISPLAY" ]; then
  runtime="$build/bin/Velkaro"
  if [ ! -x "$runtime" ]; then
    echo "run-main: $runtime is missing; build first (make build)" >&2
    exit 1
  fi
  echo >&2 "VELKARO_DEVICE_SCRIPT=resources/demo/demo.script $runtime"
  VELKARO_DEVICE_SCRIPT="$demo/demo.script" exec "$runtime"
fi

replay="$build/bin/velkaro-replay"
if [ ! -x "$replay" ]; then
  echo "run-main: $replay is missing; build first (make build)" >&2
  exit 1
fi
echo >&2 "velkaro-replay --script resources/demo/demo.script resources/demo/demo.zvk resources/configs/desktop.zvk"
exec "$replay" --script "$demo/demo.script" "$demo/demo.zvk" "$root/resources/configs/desktop.zvk"
