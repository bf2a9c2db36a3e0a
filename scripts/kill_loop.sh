#!/usr/bin/env bash
# Crash loop for the save: kills the game with SIGKILL at random moments, over
# and over, on one data folder, and checks the save after every kill: it opens,
# passes SQLite's integrity check, and each checked key (Money, Level,
# CurrentLevel, Score) holds a value that was once committed: the one it held
# before, or one the killed process was writing. Level and Money are also
# checked together: the pair is one the save held after some flush of the
# killed process (or before it), so a won level never keeps its level and
# loses its coins or bonus.
#
# Half the kills hit a headless race (start-up, the default writes, play, the
# goal's flush, the exit checkpoint), half a `prefs set` in the middle of its flush.
#
#   scripts/kill_loop.sh [RUNS] [BINARY]     # default 100 runs, build/release or build/debug
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-100}
game=${2:-}
if [ -z "$game" ]; then
  for candidate in build/release/src/app/swellsprint build/debug/src/app/swellsprint; do
    if [ -x "$candidate" ]; then game=$candidate; break; fi
  done
fi
[ -x "$game" ] || { echo "kill_loop: build the game first (./test or cmake --build --preset release)" >&2; exit 1; }
command -v sqlite3 > /dev/null || { echo "kill_loop: needs the sqlite3 command (scripts/deps.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/save
keys=(Money Level CurrentLevel Score)

value_of() {  # key -> stored value, or "absent"
  "$game" prefs get "$1" --data-dir "$data" 2> /dev/null || echo absent
}
# The values a trace shows being written under a key.
written_in() {  # trace key
  grep -o "\"ev\":\"store.write\",\"key\":\"$2\",\"type\":\"[a-z]*\",\"value\":[^}]*" "$1" 2> /dev/null |
    sed 's/.*"value"://; s/^"//; s/"$//' || true
}
# The Level:Money pairs the save holds after each successful flush of a trace,
# starting from the pair before it.
pairs_in() {  # trace level money
  awk -v level="$2" -v money="$3" '
    BEGIN { print level ":" money }
    /"ev":"store.write","key":"Level"/ { match($0, /"value":-?[0-9]+/); nl = substr($0, RSTART + 8, RLENGTH - 8); hasl = 1 }
    /"ev":"store.write","key":"Money"/ { match($0, /"value":-?[0-9]+/); nm = substr($0, RSTART + 8, RLENGTH - 8); hasm = 1 }
    /"ev":"store.flush".*"ok":true/ {
      if (hasl) level = nl; if (hasm) money = nm; hasl = hasm = 0; print level ":" money
    }' "$1" 2> /dev/null | sort -u | tr '\n' ' '
}
random_seconds() {  # max -> a random moment in [0, max)
  awk -v r="$RANDOM$RANDOM" -v max="$1" 'BEGIN { srand(r); printf "%.4f", rand() * max }'
}

seconds_since() {  # start in ns -> seconds
  awk -v ns=$(( $(date +%s%N) - $1 )) 'BEGIN { printf "%.4f", ns / 1e9 }'
}
echo "kill_loop: $runs kills with $game on $data"

kills=0 finished=0 failures=0 levels_won=0
for ((i = 1; i <= runs; i++)); do
  declare -A before=() allowed=()
  for key in "${keys[@]}"; do before[$key]=$(value_of "$key"); allowed[$key]=" ${before[$key]} "; done
  # The same process on a copy of this very save first: what it writes, and
  # how long it takes, so the kill falls somewhere inside it.
  rm -rf "$work/copy" && cp -a "$data" "$work/copy"
  money=$((1000 + i))
  pairs=" ${before[Level]}:${before[Money]} "
  start=$(date +%s%N)
  if (( i % 2 == 1 )); then
    "$game" --headless --autoplay --until-result --data-dir "$work/copy" --trace "$work/ref.jsonl" > /dev/null
    length=$(seconds_since "$start")
    for key in "${keys[@]}"; do
      for v in $(written_in "$work/ref.jsonl" "$key"); do allowed[$key]+="$v "; done
    done
    pairs+="$(pairs_in "$work/ref.jsonl" "${before[Level]}" "${before[Money]}") "
    "$game" --headless --autoplay --until-result --data-dir "$data" > /dev/null 2>&1 &
  else
    "$game" prefs set Money int "$money" --data-dir "$work/copy" > /dev/null
    length=$(seconds_since "$start")
    allowed[Money]+="$money "
    pairs+="${before[Level]}:$money "
    "$game" prefs set Money int "$money" --data-dir "$data" > /dev/null 2>&1 &
  fi
  moment=$(random_seconds "$length")
  pid=$!
  sleep "$moment"
  if kill -9 "$pid" 2> /dev/null; then kills=$((kills + 1)); else finished=$((finished + 1)); fi
  wait "$pid" 2> /dev/null || true

  check=$(sqlite3 "$data/settings.sqlite3" "PRAGMA integrity_check" 2>&1 || true)
  problem=""
  [ "$check" = "ok" ] || problem="integrity check: $check"
  for key in "${keys[@]}"; do
    now=$(value_of "$key")
    case "${allowed[$key]}" in
      *" $now "*) ;;
      *) problem+=" $key=$now is none of:${allowed[$key]}" ;;
    esac
  done
  pair="$(value_of Level):$(value_of Money)"
  case "$pairs" in
    *" $pair "*) ;;
    *) problem+=" Level:Money=$pair is none of the saved pairs:$pairs" ;;
  esac
  if [ -n "$problem" ]; then
    failures=$((failures + 1))
    echo "run $i (killed at ${moment}s): $problem" >&2
  fi
  if [ "$(value_of Level)" != "${before[Level]}" ]; then levels_won=$((levels_won + 1)); fi
  unset before allowed
done
echo "kill_loop: $runs runs, $kills killed in flight, $finished finished first, $levels_won won levels kept, $failures bad saves"
[ "$failures" -eq 0 ]
