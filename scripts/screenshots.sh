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

# Screen pixels (bottom-left origin) of a point given in the 540x960
# reference units of the game's canvases (which scale to fit, "Expand"):
# `at ANCHOR X Y` with ANCHOR bl (bottom-left), bc (bottom-centre), tl
# (top-left) or c (centre). Prints "X Y" for the size being shot.
at() {
  awk -v w="$width" -v h="$height" -v a="$1" -v x="$2" -v y="$3" 'BEGIN {
    s = w / 540 < h / 960 ? w / 540 : h / 960
    ox = (a == "bc" || a == "c") ? w / 2 : 0
    oy = (a == "tl") ? h : (a == "c") ? h / 2 : 0
    printf "%.1f %.1f", ox + x * s, oy + y * s }'
}
# A tap at time T on a point of `at`.
tap() {
  local t=$1 xy
  xy=$(at "$2" "$3" "$4")
  echo "{\"t\":$t,\"touch\":\"down\",\"x\":${xy% *},\"y\":${xy#* }}"
  echo "{\"t\":$(awk -v t="$t" 'BEGIN {print t + 0.05}'),\"touch\":\"up\",\"x\":${xy% *},\"y\":${xy#* }}"
}

# shot NAME [--money N] [--script FUNCTION] OPTIONS...: FUNCTION prints the
# run's input script (it may use `at` and `tap`); --money starts the save
# with that much money.
shot() {
  local name=$1
  shift
  local money="" script=""
  while [ $# -gt 0 ]; do
    case $1 in
      --money) money=$2; shift 2 ;;
      --script) script=$2; shift 2 ;;
      *) break ;;
    esac
  done
  for size in "${sizes[@]}"; do
    width=${size%x*}
    height=${size#*x}
    rm -rf "${save:?}"/*
    local input=()
    if [ -n "$money" ]; then "$bin" prefs set Money int "$money" --data-dir "$save" > /dev/null; fi
    if [ -n "$script" ]; then
      "$script" > "$save/input.jsonl"
      input=(--input "$save/input.jsonl")
    fi
    "$bin" --headless --seed 1 --size "$size" --data-dir "$save" \
      --screenshot "$out/$name-$size.png" "${input[@]}" "$@" > /dev/null
    echo "$out/$name-$size.png"
  done
}

start_race() { tap 0.2 c 0 0; }
# Into the race, then off the right edge of the course into the sea (a drag
# of 260 pixels: steering is by screen pixel, whatever the screen's size).
into_the_sea() {
  start_race
  local from to
  from="$((width / 2)) $((height / 3))"
  to="$((width / 2 + 260)) $((height / 3))"
  echo "{\"t\":3.0,\"touch\":\"down\",\"x\":${from% *},\"y\":${from#* }}"
  echo "{\"t\":3.5,\"touch\":\"move\",\"x\":${to% *},\"y\":${to#* }}"
  echo "{\"t\":9.0,\"touch\":\"up\",\"x\":${to% *},\"y\":${to#* }}"
}
paused() {
  start_race
  echo '{"t":4.0,"key":"Escape","down":true}'
  echo '{"t":4.05,"key":"Escape","down":false}'
}
open_settings() { tap 0.3 tl 52 -120; }
unlock_one() { tap 0.5 bc 0 80; }

shot title --frames 30
shot race --autoplay --frames 600
shot shop --shop --frames 60
# Seed 1's race ends at frame 1139; by 1400 the won cash has flown to the display.
shot result --autoplay --frames 1400
# The first level just after GO, before any sideways drag: the steer hint's moment.
shot hint --script start_race --frames 200
shot shop-unlock --money 500 --script unlock_one --shop --frames 120
shot settings --script open_settings --frames 40
shot pause --script paused --frames 300
# The runner goes over the edge at about frame 244 and splashes at 252; the fail
# panel is up from 376, and the foam where it went in holds its colour until 462.
shot fail-sea --script into_the_sea --frames 440
shot ad --scene InterstitialAds --frames 40
