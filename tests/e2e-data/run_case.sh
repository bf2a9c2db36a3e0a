#!/usr/bin/env bash
# Replays one recorded race and compares what swellsprint prints with the
# case's expected output; with --update, writes the output as the new expectation.
#
#   run_case.sh SWELLSPRINT CASE_DIR [--update]
#
# CASE_DIR holds input.jsonl (the recording), args (the run's options on one
# line, such as "--seed 7"; may be absent) and expected.txt.
set -euo pipefail
bin=$1
dir=$2
mode=${3:-}
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
args=()
if [ -f "$dir/args" ]; then read -r -a args < "$dir/args"; fi
actual=$("$bin" --headless --input "$dir/input.jsonl" --until-result --data-dir "$save" "${args[@]}")
if [ "$mode" = "--update" ]; then
  printf '%s\n' "$actual" > "$dir/expected.txt"
  echo "updated $dir/expected.txt"
  exit 0
fi
if ! diff -u "$dir/expected.txt" <(printf '%s\n' "$actual"); then
  echo "e2e: the replay of $dir differs from expected.txt (above: - expected, + this build)." >&2
  echo "If the game changed on purpose, run: $0 $bin $dir --update" >&2
  exit 1
fi
