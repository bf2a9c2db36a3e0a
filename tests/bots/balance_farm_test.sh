#!/usr/bin/env bash
# scripts/balance_farm.sh with local workers only: three shards through GNU
# parallel, merged, give the files of the same farm run unsharded.
#
#   balance_farm_test.sh SWELLSPRINT     (exit 77, skipped, without GNU parallel)
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
command -v parallel > /dev/null || { echo "GNU parallel is not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
farm=(--runs 2 --layouts 1,4 --jobs 2)
"$bin" balance "${farm[@]}" --out "$work/whole" > /dev/null
"$here/scripts/balance_farm.sh" --bin "$bin" --out "$work/sharded" --shards 3 \
  --sshlogin ":,:" -- "${farm[@]}" 2> "$work/log" > "$work/out" ||
  { cat "$work/log" >&2; exit 1; }
grep -q "^balance merge: 12 races from 3 shards" "$work/out" || { cat "$work/out" >&2; exit 1; }
for f in runs.csv summary.csv report.html win_rate.png finish_time.png where.png; do
  cmp "$work/whole/$f" "$work/sharded/$f" || { echo "balance_farm.sh: $f differs" >&2; exit 1; }
done
echo "balance_farm.sh: 3 shards through GNU parallel merged into the unsharded farm's files"
