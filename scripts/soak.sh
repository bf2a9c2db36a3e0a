#!/usr/bin/env bash
# Soak: the bot plays `--headless --levels N` (default 2000) in the release
# build; the resident memory is read after the first 100 levels and after the
# last level but one (after the last one the game exits at once, and its
# memory could be gone before this script reads it). Fails when it grew by 5 %
# or more. Not part of ./test (minutes long).
#
#   scripts/soak.sh [LEVELS]
set -euo pipefail
levels=${1:-2000}
source "$(dirname "$0")/release_binary.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/out"
"$bin" --headless --levels "$levels" --seed 5 --data-dir "$work/save" > "$work/out" &
pid=$!
rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
first="" last="" summary=""
while IFS= read -r line; do
  case $line in
    "level 100:"*) first=$(rss) ;;
    "level $((levels - 1)):"*) last=$(rss) ;;
    summary:*) summary=$line ;;
  esac
done < "$work/out"
wait "$pid"
echo "$summary"
if [ -z "$first" ] || [ -z "$last" ]; then
  echo "soak: fewer than 100 levels, or the run ended early: no comparison" >&2
  exit 1
fi
growth=$(echo "($last - $first) * 100 / $first" | bc -l)
printf 'resident memory: %d KB after level 100, %d KB after level %d (%+.2f %%)\n' \
  "$first" "$last" "$((levels - 1))" "$growth"
if [ "$(echo "$growth >= 5" | bc -l)" = 1 ]; then
  echo "soak: resident memory grew by 5 % or more" >&2
  exit 1
fi
