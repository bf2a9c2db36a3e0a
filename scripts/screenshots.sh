#!/usr/bin/env bash
# Makes the game's screenshots from the offscreen renderer (no display needed):
# every shot below at every size, as OUT/<shot>-<width>x<height>.png.
#
#   scripts/screenshots.sh [OUT]         # default OUT: build/screenshots
#   SWELLSPRINT=path/to/swellsprint scripts/screenshots.sh
#   SIZES=540x960 scripts/screenshots.sh docs/screenshots   # the README's pictures
#
# Each shot is one headless run from a fresh save, seeded, so the same build
# always makes the same pictures. A shot is one line: a name, then the
# swellsprint options of its run (the picture is the run's last frame), so a
# shop shot is `shot shop --scene Shop --frames 30` and a paused race is
# `shot pause --input some-script.jsonl --frames 400`.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
bin=${SWELLSPRINT:-}
if [ -z "$bin" ]; then
  scripts/deps.sh
  cmake --preset release > /dev/null
  cmake --build --preset release --target swellsprint > /dev/null
  bin=build/release/src/app/swellsprint
fi
read -r -a sizes <<< "${SIZES:-540x960 1080x2340 1280x720}"
mkdir -p "$out"
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT

shot() {
  local name=$1
  shift
  for size in "${sizes[@]}"; do
    rm -rf "${save:?}"/*
    "$bin" --headless --seed 1 --size "$size" --data-dir "$save" \
      --screenshot "$out/$name-$size.png" "$@" > /dev/null
    echo "$out/$name-$size.png"
  done
}

shot title --frames 30
shot race --autoplay --frames 600
shot shop --shop --frames 60
# Seed 1's race ends at frame 1139; by 1400 the won cash has flown to the display.
shot result --autoplay --frames 1400
