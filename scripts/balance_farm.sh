#!/usr/bin/env bash
# Spreads a balancing farm over machines with GNU parallel, then merges the
# shards into one report.
#
#   scripts/balance_farm.sh --out DIR [--shards M] [--sshlogin LOGINS | --sshloginfile FILE]
#                           [--bin SWELLSPRINT] -- BALANCE_OPTIONS...
#
#   --out DIR            the merged report's folder (runs.csv, summary.csv, report.html, PNGs)
#   --shards M           how many shards to cut the farm into (default: one per host, at least 1)
#   --sshlogin LOGINS    GNU parallel's host list, comma-separated ("4/user@a,b,:"); ":" is
#                        this machine; default ":" alone
#   --sshloginfile FILE  the same, one host a line
#   --bin SWELLSPRINT    the game's binary (default build/release/src/app/swellsprint); on
#                        every host at this same path, with its assets beside it (or
#                        SWELL_ASSETS set there)
#   BALANCE_OPTIONS      passed to every shard: --runs N [--jobs J] [--profiles LIST] [--layouts LIST]
#
# Each host plays one shard at a time (a shard uses all of that host's cores
# unless --jobs says otherwise). Every host works in a folder of the same
# path as this script's scratch folder; remote shards come back with
# parallel's --return and are removed there (--cleanup). Seeds come from (layout, profile, run) alone, so the
# merged report is the one an unsharded farm writes. A failed shard stops the
# farm (exit 1); a bad command line exits 2.
set -euo pipefail

usage() {
  sed -n '2,23p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

here=$(cd "$(dirname "$0")/.." && pwd)
bin="$here/build/release/src/app/swellsprint"
out=""
shards=""
logins=":"
loginfile=""
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out=${2:?}; shift 2 ;;
    --shards) shards=${2:?}; shift 2 ;;
    --sshlogin) logins=${2:?}; shift 2 ;;
    --sshloginfile) loginfile=${2:?}; shift 2 ;;
    --bin) bin=${2:?}; shift 2 ;;
    --) shift; break ;;
    -h|--help) usage ;;
    *) echo "balance_farm.sh: unknown option '$1'" >&2; usage ;;
  esac
done
[ -n "$out" ] || { echo "balance_farm.sh: --out is missing" >&2; usage; }
command -v parallel > /dev/null || {
  echo "balance_farm.sh: needs GNU parallel (apt-get install parallel; scripts/deps.sh installs it)" >&2
  exit 2
}
[ -x "$bin" ] || { echo "balance_farm.sh: no swellsprint at $bin (--bin)" >&2; exit 2; }
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
case "$bin" in /*) ;; *) bin="$PWD/$bin" ;; esac

hosts=()
if [ -n "$loginfile" ]; then
  mapfile -t hosts < <(grep -v '^[[:space:]]*\(#\|$\)' "$loginfile")
  login_args=(--sshloginfile "$loginfile")
else
  IFS=',' read -r -a hosts <<< "$logins"
  login_args=(--sshlogin "$logins")
fi
[ -n "$shards" ] || shards=${#hosts[@]}
[[ "$shards" =~ ^[1-9][0-9]*$ ]] || { echo "balance_farm.sh: --shards needs a number (1 or more)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# -q passes the options to each host's shell as they are; {} is the shard number.
parallel --will-cite -q --halt now,fail=1 -j 1 "${login_args[@]}" \
  --workdir . --return "shard-{}" --cleanup \
  "$bin" balance "$@" --shard "{}/$shards" --out "shard-{}" ::: $(seq 1 "$shards") > shards.log ||
  { cat shards.log >&2; echo "balance_farm.sh: a shard failed" >&2; exit 1; }
# One summary line per shard to stderr; the merge's line is the script's own.
cat shards.log >&2
dirs=()
for k in $(seq 1 "$shards"); do dirs+=("$work/shard-$k"); done
"$bin" balance merge --out "$out" "${dirs[@]}"
