#!/bin/sh
# The main job of "make run". On a display it starts the runtime program
# Velkaro with the demo script as the controllers (VELKARO_DEVICE_SCRIPT),
# Demo Game (resources/demo/demo.zvk) as its default game and its console
# open: a few seconds after the window appears the pointer draws a circle
# under Demo Game's wand, and its keys and clicks, sent to the window in
# front, are reported in the console; then the demo rests until the program
# is closed. The demo run keeps its settings and user folder in
# BUILD_FOLDER/demo-run/ (made anew each run), so the user's own stored
# preferences and configurations are neither read nor changed, and its
# runtime folder there too, so a Velkaro of the user's that runs is not met
# (one copy runs per runtime folder; a demo run that still runs is, and
# Velkaro says so; that run's folders are left as they are).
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
  # Settings (XDG_CONFIG_HOME) and documents folder (user-dirs.dirs) of the
  # demo run's own: no start-up questions, the log level Minimal, so that the
  # console shows each binding that fires and each key and click sent.
  run="$build/demo-run"
  # A demo run that still runs listens on its socket in the demo's runtime
  # folder (a socket file that no program listens on was left by a run that
  # was killed). The kernel lists each listening socket by the path it was
  # made at, which Qt puts in a temporary folder there before moving it into
  # place. The running demo's folders stay as they are; this run's Velkaro
  # finds it, shows its window and ends.
  demo_runs=false
  if [ -S "$run/runtime/velkaro-runtime" ]; then
    while read -r _ _ _ _ _ _ _ path; do
      case $path in "$run/runtime/"*) demo_runs=true; break ;; esac
    done </proc/net/unix
  fi
  # A runtime folder of its own (the single-instance socket and the binding
  # sheets live there). What the desktop keeps in the user's runtime folder
  # stays reachable: the session bus (the tray of some desktops) and a
  # Wayland display are named by their full paths.
  user_runtime=${XDG_RUNTIME_DIR:-}
  if [ -n "$user_runtime" ]; then
    if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -S "$user_runtime/bus" ]; then
      DBUS_SESSION_BUS_ADDRESS="unix:path=$user_runtime/bus"
      export DBUS_SESSION_BUS_ADDRESS
    fi
    case ${WAYLAND_DISPLAY:-} in
      "" | /*) ;;
      *) WAYLAND_DISPLAY="$user_runtime/$WAYLAND_DISPLAY"; export WAYLAND_DISPLAY ;;
    esac
  fi
  if [ "$demo_runs" = false ]; then
    rm -rf "$run/config" "$run/documents"
    mkdir -p "$run/config/Tavrin Entertainment" "$run/documents" || exit 1
    mkdir -p "$run/runtime" && chmod 700 "$run/runtime" || exit 1
    printf 'XDG_DOCUMENTS_DIR="%s"\n' "$run/documents" >"$run/config/user-dirs.dirs"
    printf '[Preferences]\nskip_warning_dialog=true\ndynamic_filter=true\ndebug_mode=1\n' \
      >"$run/config/Tavrin Entertainment/Velkaro.conf"
    echo >&2 "run-main: Velkaro plays resources/demo/demo.script with Demo Game as its default game; about 4 s"
    echo >&2 "run-main: after start the pointer circles and keys and clicks are sent. Stop: close the window or Ctrl+C."
  fi
  XDG_CONFIG_HOME="$run/config" XDG_RUNTIME_DIR="$run/runtime" VELKARO_DEVICE_SCRIPT="$demo/demo.script" \
    exec "$runtime" -console -default-game "Demo Game"
fi

replay="$build/bin/velkaro-replay"
if [ ! -x "$replay" ]; then
  echo "run-main: $replay is missing; build first (make build)" >&2
  exit 1
fi
echo >&2 "velkaro-replay --script resources/demo/demo.script resources/demo/demo.zvk resources/configs/desktop.zvk"
exec "$replay" --script "$demo/demo.script" "$demo/demo.zvk" "$root/resources/configs/desktop.zvk"
