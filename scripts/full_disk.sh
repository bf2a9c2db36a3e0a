#!/usr/bin/env bash
# Full-disk drill for the save, on a small tmpfs mounted for the purpose (root only):
#  1. space runs out during a race: the game keeps playing, says once that
#     saving failed, the file keeps the last good save (and passes the
#     integrity check); space comes back before the run ends and the kept
#     change is saved;
#  2. the disk is already full when the game starts: it plays, the save stays
#     as it was.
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

work=$(mktemp -d)
disk=$work/disk
mkdir -p "$disk"
mount -t tmpfs -o size=1m tmpfs "$disk" || { echo "full_disk: cannot mount a tmpfs; skipped" >&2; exit 77; }
trap 'umount "$disk"; rm -rf "$work"' EXIT
data=$disk/save
failures=0
fail() { echo "full_disk: FAIL: $*" >&2; failures=$((failures + 1)); }
value_of() { "$game" prefs get "$1" --data-dir "$data" 2> /dev/null || echo absent; }
integrity() { sqlite3 "$data/settings.sqlite3" "PRAGMA integrity_check" 2>&1; }
fill_disk() { dd if=/dev/zero of="$disk/fill" bs=4k 2> /dev/null; sync; }
mentions() { grep -c "$2" "$1" || true; }

"$game" prefs set Money int 500 --data-dir "$data" > /dev/null
"$game" prefs set Score float 0.25 --data-dir "$data" > /dev/null

echo "full_disk: 1. space runs out during a race"
# A long headless run (the race, then half a minute of game time more) so
# there is time to fill the disk before the goal and free it after.
"$game" --headless --autoplay --dt 0.001 --frames 90000 --data-dir "$data" --trace "$work/trace1" > "$work/out1" 2> "$work/err1" &
pid=$!
for _ in $(seq 100); do [ -e "$data/settings.sqlite3-shm" ] && break; sleep 0.02; done
fill_disk
for _ in $(seq 1000); do
  grep -q "saving to .* failed" "$work/err1" && break
  kill -0 "$pid" 2> /dev/null || break
  sleep 0.02
done
during_score=$(value_of Score)
during_money=$(value_of Money)
during_check=$(integrity)
rm -f "$disk/fill"
wait "$pid"
status=$?
echo "  exit $status; $(cat "$work/out1")"
echo "  said 'saving failed' $(mentions "$work/err1" "saving to .* failed") time(s), 'works again' $(mentions "$work/err1" "works again") time(s)"
echo "  while full: Score=$during_score, Money=$during_money, integrity $during_check; after: Score=$(value_of Score), Money=$(value_of Money), integrity $(integrity)"
sed "s/^/    /" "$work/err1"
[ $status -eq 0 ] || fail "the run failed"
grep -q "result: completed" "$work/out1" || fail "the race did not finish"
[ "$(mentions "$work/err1" "saving to .* failed")" -eq 1 ] || fail "saving failed must be said exactly once"
[ "$during_score" = "0.25" ] && [ "$during_money" = "500" ] ||
  fail "the last good save was not kept while the disk was full"
[ "$during_check" = "ok" ] || fail "integrity while full: $during_check"
[ "$(mentions "$work/err1" "works again")" -eq 1 ] ||
  { fail "saving did not resume when space came back"; grep 'store\.\|"log"' "$work/trace1" >&2; }
[ "$(value_of Score)" != "0.25" ] || fail "the kept change was not saved when space came back"
[ "$(value_of Money)" -ge 500 ] || fail "Money went down"
[ "$(integrity)" = "ok" ] || fail "integrity after: $(integrity)"

echo "full_disk: 2. the disk is full before the game starts"
"$game" prefs set Score float 0.5 --data-dir "$data" > /dev/null
money=$(value_of Money)
fill_disk
"$game" --headless --autoplay --until-result --data-dir "$data" > "$work/out2" 2> "$work/err2"
status=$?
full_score=$(value_of Score)
rm -f "$disk/fill"
echo "  exit $status; $(cat "$work/out2")"
echo "  errors said: $(grep -c . "$work/err2") line(s); Score=$full_score, Money=$(value_of Money), integrity $(integrity)"
sed 's/^/    /' "$work/err2"
grep -q "result: completed" "$work/out2" || fail "the race did not finish on a full disk"
[ "$(grep -c "settings:" "$work/err2")" -le 1 ] || fail "the save problem was said more than once"
[ "$full_score" = "0.5" ] || fail "the last good save was not kept"
[ "$(value_of Money)" = "$money" ] || fail "Money changed"

echo "full_disk: $failures failure(s)"
[ "$failures" -eq 0 ]
