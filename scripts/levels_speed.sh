#!/usr/bin/env bash
# How many times faster than real time the bot plays `--headless --levels N`
# (default 20) in the release build: game seconds simulated per wall-clock
# second, start-up included, with the split between start-up and frames
# (from --timings). Best of RUNS runs (default 3), as the machine is shared.
#
#   scripts/levels_speed.sh [LEVELS] [RUNS]
set -euo pipefail
levels=${1:-20}
runs=${2:-3}
source "$(dirname "$0")/release_binary.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
best=""
for run in $(seq "$runs"); do
  rm -rf "$work/save"
  start=$(date +%s.%N)
  "$bin" --headless --levels "$levels" --seed 5 --data-dir "$work/save" --timings \
    > "$work/out.txt" 2> "$work/timings.txt"
  end=$(date +%s.%N)
  line=$(awk -v wall="$(echo "$end - $start" | bc -l)" '
    /start to first frame/ { startup = $5 }
    /^timings: frames/ { frames = $3 + 0; mean = $5 + 0 }
    END {
      game = frames / 60; framesMs = frames * mean
      printf "%.1f %.0f s of game time in %.3f s: start-up %.1f ms, %d frames %.1f ms (%.0fx without start-up)",
             game / wall, game, wall, startup, frames, framesMs, game / (framesMs / 1000)
    }' "$work/timings.txt")
  ratio=${line%% *}
  echo "run $run: ${ratio}x real time, ${line#* }"
  if [ -z "$best" ] || [ "$(echo "$ratio > $best" | bc -l)" = 1 ]; then best=$ratio; fi
done
tail -n 1 "$work/out.txt"
echo "best: ${best}x real time (--headless --levels $levels, start-up included)"
