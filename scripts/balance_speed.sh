#!/usr/bin/env bash
# The farm's speed per core against `--headless --levels 20` on one core, both
# pinned to the same core and timed in CPU seconds (the machine is shared):
# races per CPU second (a level of --levels also plays its result screen and
# ad break, a farm race stops at its result), and engine frames per CPU
# second (menu frames are cheaper than race frames, so this ratio overstates
# the farm's overhead). Then, unless SKIP_FULL=1, the full farm (12 layouts x 3 profiles
# x RUNS races, default 1000) on every core, with the machine's load.
#
#   scripts/balance_speed.sh [RUNS] [CORE]
set -euo pipefail
runs=${1:-1000}
core=${2:-1}
source "$(dirname "$0")/release_binary.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpu() { /usr/bin/time -f "%U %S" -o "$work/time" "$@" > "$work/out" 2> /dev/null;
        awk '{print $1 + $2}' "$work/time"; }

levels_cpu=$(cpu taskset -c "$core" "$bin" --headless --levels 20 --seed 5 --data-dir "$work/save" --timings)
"$bin" --headless --levels 20 --seed 5 --data-dir "$work/save2" --timings 2> "$work/timings" > /dev/null
levels_frames=$(sed -n 's/^timings: frames \([0-9]*\),.*/\1/p' "$work/timings")
farm_cpu=$(cpu taskset -c "$core" "$bin" balance --runs 20 --jobs 1 --profiles sharp --out "$work/one")
farm_line=$(cat "$work/out")
farm_races=$(echo "$farm_line" | sed -n 's/^balance: \([0-9]*\) races.*/\1/p')
farm_frames=$(echo "$farm_line" | sed -n 's/.* \([0-9]*\) frames;.*/\1/p')
awk -v lc="$levels_cpu" -v lf="$levels_frames" -v fc="$farm_cpu" -v fr="$farm_races" -v ff="$farm_frames" 'BEGIN {
  printf "levels 20, one core: %.2f CPU s, %.1f levels/s, %.0f frames/s\n", lc, 20 / lc, lf / lc
  printf "farm (sharp, %d races, one worker on one core): %.2f CPU s, %.1f races/s, %.0f frames/s\n", fr, fc, fr / fc, ff / fc
  printf "farm races per CPU second: %.1f %% of --levels 20 levels per CPU second\n", 100 * (fr / fc) / (20 / lc)
  printf "farm frames per CPU second: %.1f %% of --levels 20\n", 100 * (ff / fc) / (lf / lc)
}'
[ "${SKIP_FULL:-0}" = 1 ] && exit 0
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
"$bin" balance --runs "$runs" --out "$work/full"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
