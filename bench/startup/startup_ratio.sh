#!/usr/bin/env bash
# Window start-up against the floor: `swellsprint --timings --frames 2` and
# bench_bare_window (SDL2 + GL 3.3, two cleared frames) under one Xvfb, each
# RUNS times (default 7), interleaved; both report "start to second frame"
# the same way. Prints each median and the ratio (the goal is 1.3 or less).
# With no sound card the game must not wait for one (no audio device here).
#
#   bench/startup/startup_ratio.sh [BUILD_DIR]   # default build/release
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
runs=${RUNS:-7}
game=$build/src/app/swellsprint
bare=$build/bench/startup/bench_bare_window
for f in "$game" "$bare"; do
  [ -x "$f" ] || { echo "startup_ratio: $f is not built (cmake --build --preset release)" >&2; exit 1; }
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export game bare data runs
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  figure() { sed -n "s/.*start to second frame *\([0-9.]*\).*/\1/p"; }
  for i in $(seq "$runs"); do
    "$bare" | figure >> "$data/bare"
    "$game" --timings --frames 2 --data-dir "$data/save" 2>&1 >/dev/null | figure >> "$data/game"
  done'
median() { sort -n "$1" | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
g=$(median "$data/game")
b=$(median "$data/bare")
echo "start to second frame, median of $runs: swellsprint $g ms, bare SDL2 + GL 3.3 window $b ms"
awk -v g="$g" -v b="$b" 'BEGIN {printf "ratio %.2f (goal 1.30 or less)\n", g / b}'
