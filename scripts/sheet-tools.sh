# Sourced by the binding-sheet scripts (sheet-check.sh, sheet-screenshots.sh),
# which set `root` (the source folder) and run with set -e: velkaro-replay from
# a build folder, and Debian's chromium run headless.

# sheet_tools NAME [BUILD_FOLDER]: sets `replay` and `browser` (installing
# Debian's chromium without its recommended packages when it is missing, as
# root) and `work`, a temporary folder removed at exit. NAME begins the error
# messages.
sheet_tools() {
  build=${2:-build}
  case $build in
    /*) ;;
    *) build="$root/$build" ;;
  esac
  replay="$build/bin/velkaro-replay"
  if [ ! -x "$replay" ] || [ ! -f "$build/bin/configuration_resources/css/gamecfg.css" ]; then
    echo "$1: build first (make build)" >&2
    exit 1
  fi
  browser=$(command -v chromium || true)
  if [ -z "$browser" ]; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "$1: chromium is missing; run: sudo apt-get install -y --no-install-recommends chromium" >&2
      exit 1
    fi
    # Only the browser and what it needs: its recommended packages would
    # bring services (a printing system, avahi) that a headless run never
    # uses.
    echo "$1: installing chromium" >&2
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends chromium
    browser=$(command -v chromium)
  fi
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# browse [--wrapper COMMAND] PAGE WIDTH HEIGHT ARGS...: the browser, headless
# with a fresh profile in a window WIDTH x HEIGHT, on PAGE (a file), run inside
# COMMAND when given (a private X server).
browse() {
  wrapper=
  if [ "$1" = --wrapper ]; then
    wrapper=$2
    shift 2
  fi
  page=$1 width=$2 height=$3
  shift 3
  rm -rf "$work/profile"
  ${wrapper:+"$wrapper"} "$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync --hide-scrollbars \
    --user-data-dir="$work/profile" --window-size="$width,$height" "$@" "file://$page" 2>/dev/null
}
