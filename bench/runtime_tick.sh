#!/bin/sh
# The runtime's tick at rest, measured (not a test): two simulated controllers
# at rest for SECONDS (default 20), each inside a private X server.
#  0. velkaro_tick_bench baseline: a thread that only sleeps to the same
#     deadlines, the machine's floor for both figures;
#  1. velkaro_tick_bench: the runtime's core with its tick thread; how late the
#     ticks wake (p50, p99, worst) and the CPU use of that process.
#  2. the real program Velkaro with a device script at rest and a private
#     home: its CPU use over the same time, from /proc.
# Usage: sh bench/runtime_tick.sh [BUILD_FOLDER] [SECONDS]   (default: build 20)
root=$(cd "$(dirname "$0")/.." && pwd) || exit 1
build=${1:-build}
seconds=${2:-20}
case $build in
  /*) ;;
  *) [ -d "$build" ] && build="$(pwd)/$build" || build="$root/$build" ;;
esac
for program in velkaro_tick_bench Velkaro; do
  if [ ! -x "$build/bin/$program" ]; then
    echo "runtime_tick: $build/bin/$program is missing; build first (make build)" >&2
    exit 1
  fi
done

echo "== waking every 5 ms with no work: this machine's floor ($seconds s)"
"$build/bin/velkaro_tick_bench" "$seconds" baseline || exit 1
echo "== the tick (velkaro_tick_bench, $seconds s)"
sh "$root/scripts/with-xvfb.sh" "$build/bin/velkaro_tick_bench" "$seconds" || exit 1

echo "== the program (Velkaro, $seconds s)"
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run" "$home/home" "$home/config/Tavrin Entertainment"
chmod 700 "$home/run"
printf '[Preferences]\nskip_warning_dialog=true\ndynamic_filter=true\n' > "$home/config/Tavrin Entertainment/Velkaro.conf"
printf 'controllers 2\nframe 0\n' > "$home/rest.script"
cat > "$home/measure.sh" <<MEASURE
#!/bin/sh
HOME="$home/home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen \
  VELKARO_DEVICE_SCRIPT="$home/rest.script" "$build/bin/Velkaro" -silent >/dev/null 2>&1 &
pid=\$!
sleep 2   # start-up is not measured
ticks=\$(getconf CLK_TCK)
cpu() { awk '{ print \$14 + \$15 }' /proc/\$pid/stat; }
before=\$(cpu)
start=\$(date +%s.%N)
sleep $seconds
after=\$(cpu)
end=\$(date +%s.%N)
kill -TERM \$pid
wait \$pid
echo "\$before \$after \$start \$end \$ticks" | awk '{ printf "cpu of Velkaro: %.2f %% of one core over %.1f s\n", 100 * (\$2 - \$1) / \$5 / (\$4 - \$3), \$4 - \$3 }'
MEASURE
sh "$root/scripts/with-xvfb.sh" sh "$home/measure.sh"
