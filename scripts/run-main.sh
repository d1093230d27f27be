#!/bin/sh
# The main job of "make run": plays the demo configuration and frame script
# (resources/demo/) through velkaro-replay and prints the events it produces.
# Usage: sh scripts/run-main.sh [BUILD_FOLDER]   (default: build)
root=$(cd "$(dirname "$0")/.." && pwd) || exit 1
build=${1:-build}
# A relative build folder is taken from the working folder, else from the
# repository root.
case $build in
  /*) ;;
  *) [ -d "$build" ] && build="$(pwd)/$build" || build="$root/$build" ;;
esac
replay="$build/bin/velkaro-replay"
if [ ! -x "$replay" ]; then
  echo "run-main: $replay is missing; build first (make build)" >&2
  exit 1
fi
demo="$root/resources/demo"
echo >&2 "velkaro-replay --script resources/demo/demo.script resources/demo/demo.zvk"
exec "$replay" --script "$demo/demo.script" "$demo/demo.zvk"
