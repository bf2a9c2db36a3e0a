#!/usr/bin/env bash
# Full-disk drill for the save, on a small tmpfs mounted for the purpose (root
# only). The disk fills at three moments:
#  1. mid-race: a real-time run (offscreen window, one level by the bot) gets
#     a full disk a few seconds into the race and space back after the win;
#  2. before the start: the game starts on a full disk;
#  3. during a flush: a change bigger than the room left runs out of space
#     while it is being written.
# What is checked each time is what matters: no crash, the race finishes, a
# failed save is said clearly (once per run of failures, and that saving
# works again), and nothing saved before is lost (the integrity check passes,
# every value is the one saved before or a newer one). A write that succeeds
# on a full disk is no failure: SQLite reuses the log's allocated pages.
#
#   scripts/full_disk.sh [BINARY]     # default build/release or build/debug
set -uo pipefail
cd "$(dirname "$0")/.."
game=${1:-}
if [ -z "$game" ]; then
  for candidate in build/release/src/app/swellsprint build/debug/src/app/swellsprint; do
    if [ -x "$candidate" ]; then game=$candidate; break; fi
  done
fi
[ -x "$game" ] || { echo "full_disk: build the game first" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "full_disk: needs root to mount a small tmpfs; skipped" >&2; exit 77; }
command -v sqlite3 > /dev/null || { echo "full_disk: needs the sqlite3 command (scripts/deps.sh)" >&2; exit 1; }

work=$(mktemp -d)
disk=$work/disk
mkdir -p "$disk"
mount -t tmpfs -o size=1m tmpfs "$disk" || { echo "full_disk: cannot mount a tmpfs; skipped" >&2; exit 77; }
trap 'umount "$disk"; rm -rf "$work"' EXIT
data=$disk/save
cases=0 passed=0 failures=0
fail() { echo "full_disk: FAIL: $*" >&2; failures=$((failures + 1)); }
value_of() { "$game" prefs get "$1" --data-dir "$data" 2> /dev/null || echo absent; }
integrity() { sqlite3 "$data/settings.sqlite3" "PRAGMA integrity_check" 2>&1; }
fill_disk() { dd if=/dev/zero of="$disk/fill" bs=4k 2> /dev/null; sync; }
mentions() { grep -c "$2" "$1" 2> /dev/null || true; }
failed_flushes() { grep -c '"ev":"store.flush".*"ok":false' "$1" 2> /dev/null || true; }
seconds_since() { awk -v ns=$(( $(date +%s%N) - $1 )) 'BEGIN { printf "%.2f", ns / 1e9 }'; }
ut_of() { grep -m1 "\"ev\":\"$2\"" "$1" | sed 's/.*"ut":\([0-9.e+-]*\).*/\1/'; }
# The save's failures, if any, were said once each way (failed, works again when `resumes`).
said_clearly() {  # trace stderr resumes
  local failed; failed=$(failed_flushes "$1")
  echo "  $failed failed flush(es); said 'saving failed' $(mentions "$2" "saving to .* failed") time(s), 'works again' $(mentions "$2" "works again") time(s)"
  if [ "$failed" -gt 0 ]; then
    [ "$(mentions "$2" "saving to .* failed")" -eq 1 ] || fail "failed saves must be said exactly once"
    [ "$3" = no ] || [ "$(mentions "$2" "works again")" -eq 1 ] || fail "saving did not say it works again"
  else
    [ "$(mentions "$2" "saving to .* failed")" -eq 0 ] || fail "a failure was said with no failed flush"
  fi
  [ "$(mentions "$2" "backup of .* failed")" -le 1 ] || fail "a failed backup was said more than once"
}
begin_case() { cases=$((cases + 1)); before_failures=$failures; echo "full_disk: $cases. $*"; }
end_case() { [ "$failures" -eq "$before_failures" ] && passed=$((passed + 1)); }

"$game" prefs set Money int 500 --data-dir "$data" > /dev/null
"$game" prefs set Score float 0.25 --data-dir "$data" > /dev/null

begin_case "the disk fills mid-race"
fill_at=6
free_at=21
start=$(date +%s%N)
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$game" --levels 1 --seed 5 --data-dir "$data" --trace "$work/trace1" > "$work/out1" 2> "$work/err1" &
pid=$!
sleep "$fill_at"
fill_disk
filled=$(seconds_since "$start")
sleep 2
during_score=$(value_of Score) during_money=$(value_of Money) during_check=$(integrity)
sleep $((free_at - fill_at - 2))
rm -f "$disk/fill"
freed=$(seconds_since "$start")
wait "$pid"
status=$?
echo "  exit $status; $(tr '\n' ' ' < "$work/out1")"
echo "  race from $(ut_of "$work/trace1" state.start) s to the goal at $(ut_of "$work/trace1" runner.goal) s; disk full from ${filled} s to ${freed} s"
echo "  while full: Score=$during_score, Money=$during_money, integrity $during_check; after: Score=$(value_of Score), Money=$(value_of Money), Level=$(value_of Level), integrity $(integrity)"
sed "s/^/    /" "$work/err1"
[ $status -eq 0 ] || fail "the run failed (exit $status)"
grep -q "completed" "$work/out1" || fail "the race did not finish"
awk -v f="$filled" -v s="$(ut_of "$work/trace1" state.start)" -v g="$(ut_of "$work/trace1" runner.goal)" \
  'BEGIN { exit !(s + 0 < f + 0 && f + 0 < g + 0) }' || fail "the disk did not fill mid-race"
said_clearly "$work/trace1" "$work/err1" yes
[ "$during_money" -ge 500 ] 2> /dev/null || fail "Money went down while the disk was full: $during_money"
[ "$during_check" = "ok" ] || fail "integrity while full: $during_check"
money_after=$(sed -n 's/^summary:.* money \([0-9-]*\).*/\1/p' "$work/out1")
[ "$(value_of Money)" = "$money_after" ] || fail "the won level's money ($money_after) was not saved once space came back: $(value_of Money)"
[ "$(value_of Level)" = 1 ] || fail "the won level was not saved once space came back"
[ "$(integrity)" = "ok" ] || fail "integrity after: $(integrity)"
end_case

begin_case "the disk is full before the game starts"
"$game" prefs set Score float 0.5 --data-dir "$data" > /dev/null
money=$(value_of Money) level=$(value_of Level)
fill_disk
"$game" --headless --autoplay --until-result --data-dir "$data" --trace "$work/trace2" > "$work/out2" 2> "$work/err2"
status=$?
full_score=$(value_of Score) full_money=$(value_of Money) full_check=$(integrity)
rm -f "$disk/fill"
echo "  exit $status; $(cat "$work/out2")"
echo "  Score=$full_score, Money=$full_money, Level=$(value_of Level), integrity $full_check"
sed 's/^/    /' "$work/err2"
[ $status -eq 0 ] || fail "the run failed (exit $status)"
grep -q "result: completed" "$work/out2" || fail "the race did not finish on a full disk"
said_clearly "$work/trace2" "$work/err2" no
[ "$full_check" = "ok" ] || fail "integrity on the full disk: $full_check"
# Either saved (a write that found room in the log) or as it was; never less.
[ "$full_money" -ge "$money" ] || fail "Money went down: $money -> $full_money"
[ "$(value_of Level)" -ge "$level" ] || fail "Level went down"
case $full_score in 0.5 | 1) ;; *) fail "Score is $full_score, neither the saved 0.5 nor the race's 1" ;; esac
end_case

begin_case "the disk fills during a flush"
money=$(value_of Money) level=$(value_of Level)
fill_disk
truncate -s -64K "$disk/fill"
big=$(head -c 120000 /dev/zero | tr '\0' 'x')
"$game" prefs set Big string "$big" --data-dir "$data" > "$work/out3" 2> "$work/err3"
status=$?
rm -f "$disk/fill"
echo "  exit $status; Money=$(value_of Money), Level=$(value_of Level), Big is $(value_of Big | wc -c) bytes, integrity $(integrity)"
sed 's/^/    /' "$work/err3" | cut -c1-200
[ $status -ne 0 ] || fail "a change that did not fit was reported as saved"
grep -q "prefs: could not write" "$work/err3" || fail "no clear message for the failed change"
[ "$(mentions "$work/err3" "saving to .* failed")" -eq 1 ] || fail "the failed flush was not said once"
[ "$(value_of Money)" = "$money" ] && [ "$(value_of Level)" = "$level" ] || fail "a saved value was lost"
[ "$(value_of Big)" = absent ] || fail "half a change was saved"
[ "$(integrity)" = "ok" ] || fail "integrity after: $(integrity)"
"$game" --headless --autoplay --until-result --data-dir "$data" > /dev/null 2>&1 || fail "the game did not run after"
end_case

echo "full_disk: $passed of $cases cases passed, $failures failure(s)"
[ "$failures" -eq 0 ]
