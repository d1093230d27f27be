#!/bin/sh
# Side-by-side run of the engine benchmark: builds velkaro_engine_bench from a
# git ref (default 5d691b5, the engine before its per-frame speed work) and
# from the current working tree, each in a temporary build folder outside the
# repository, runs the two in alternation (ROUNDS rounds, each binary once
# per round, so that both see the same machine load) and prints, per
# benchmark, the median time per frame of each, the ratio before/after and
# the heap allocations per frame.
# Usage: sh bench/compare.sh [REF] [ROUNDS]   (default: 5d691b5 25)
# BENCH_FILTER (a benchmark regex, default: every benchmark) and BENCH_MIN_TIME
# (seconds per run, default 0.2) are read from the environment.
root=$(cd "$(dirname "$0")/.." && pwd) || exit 1
ref=${1:-5d691b5}
rounds=${2:-25}
filter=${BENCH_FILTER:-.}
min_time=${BENCH_MIN_TIME:-0.2}

commit=$(git -C "$root" rev-parse --verify --quiet "$ref^{commit}") || {
  echo "compare: $ref is no commit of this repository" >&2
  exit 2
}
work=$(mktemp -d "${TMPDIR:-/tmp}/velkaro-compare-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT INT TERM

launcher=""
command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"

# build SOURCE_FOLDER BUILD_FOLDER: the benchmark alone, with the project's
# default build type.
build() {
  # shellcheck disable=SC2086
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $launcher >"$2.log" 2>&1 &&
    cmake --build "$2" --target velkaro_engine_bench >>"$2.log" 2>&1 || {
    echo "compare: building $1 failed; log:" >&2
    tail -n 30 "$2.log" >&2
    exit 1
  }
}

echo "compare: building $ref ($(git -C "$root" rev-parse --short "$commit")) and the working tree" >&2
mkdir -p "$work/before-src"
git -C "$root" archive "$commit" | tar -x -C "$work/before-src" || exit 1
build "$work/before-src" "$work/before"
build "$root" "$work/after"

# One CSV line per benchmark and run: NAME,SIDE,TIME_US,ALLOCS.
run() {
  "$work/$1/bin/velkaro_engine_bench" --benchmark_filter="$filter" --benchmark_min_time="$min_time" \
    --benchmark_format=csv 2>/dev/null |
    awk -F, -v side="$1" '
      NR == 1 { for (i = 1; i <= NF; ++i) column[$i] = i; next }
      {
        name = $1; gsub(/"/, "", name)
        time = $column["cpu_time"]; unit = $column["time_unit"]
        if (unit == "ns") time /= 1000; else if (unit == "ms") time *= 1000
        allocs = ("\"allocs_per_frame\"" in column) ? $column["\"allocs_per_frame\""] : "-"
        printf "%s,%s,%.6f,%s\n", name, side, time, allocs
      }'
}

i=1
while [ "$i" -le "$rounds" ]; do
  printf '\rcompare: round %d of %d' "$i" "$rounds" >&2
  run before >>"$work/results.csv"
  run after >>"$work/results.csv"
  i=$((i + 1))
done
echo >&2

printf '%-34s %12s %12s %8s %14s\n' benchmark "before us" "after us" ratio "allocs/frame"
for name in $(cut -d, -f1 "$work/results.csv" | sort -u); do
  median() {
    grep "^$name,$1," "$work/results.csv" | cut -d, -f3 | sort -g |
      awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
  }
  allocs() {
    grep "^$name,$1," "$work/results.csv" | cut -d, -f4 | sort -g | tail -n 1
  }
  before=$(median before)
  after=$(median after)
  awk -v n="$name" -v b="$before" -v a="$after" -v ab="$(allocs before)" -v aa="$(allocs after)" \
    'BEGIN { printf "%-34s %12.3f %12.3f %7.2fx %6s -> %s\n", n, b, a, (a > 0 ? b / a : 0), ab, aa }'
done
