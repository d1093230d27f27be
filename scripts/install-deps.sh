#!/bin/sh
# Installs the Debian packages that the build and the tests need. As root it
# installs what is missing with apt-get; otherwise it prints the one command to
# run and fails.
packages="build-essential cmake ninja-build lld pkg-config libxml2-dev libboost-dev
qt6-base-dev qt6-qpa-plugins libx11-dev libxtst-dev libxi-dev libxres-dev libxkbcommon-dev libssl-dev
libdbus-1-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth fonts-dejavu-core locales
dbus-daemon openbox x11-utils x11-xkb-utils xterm trayer chromium"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing
  exit $?
fi
echo "Missing Debian packages:$missing" >&2
echo "Run: sudo apt-get install -y$missing" >&2
exit 1
