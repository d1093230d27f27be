#!/bin/sh
# The job of "make bench": runs the engine benchmark (bench/) and prints its
# table: time per frame of the engine's update and heap allocations per frame.
# Usage: sh scripts/run-bench.sh [BUILD_FOLDER] [BENCHMARK_OPTIONS...]   (default: build)
root=$(cd "$(dirname "$0")/.." && pwd) || exit 1
build=${1:-build}
[ $# -gt 0 ] && shift
# A relative build folder is taken from the working folder, else from the
# repository root.
case $build in
  /*) ;;
  *) [ -d "$build" ] && build="$(pwd)/$build" || build="$root/$build" ;;
esac
bench="$build/bin/velkaro_engine_bench"
if [ ! -x "$bench" ]; then
  echo "run-bench: $bench is missing; build first (make build)" >&2
  exit 1
fi
exec "$bench" --benchmark_counters_tabular=true "$@"
