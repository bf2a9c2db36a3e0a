#!/usr/bin/env bash
# Golden determinism: a seeded three-level headless run by the bot must write
# the same trace, byte for byte (frames and times included), as the one kept
# here. The hash in trace.sha256 is the check; trace.jsonl is kept beside it so
# that a change shows as the first line that differs.
#
#   golden_trace.sh SWELLSPRINT [--update]
#
# --update writes this build's trace and hash as the new golden ones: do it
# only when the game changed on purpose, and say why in the commit.
set -euo pipefail
bin=$1
mode=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
read -r -a args < "$here/args"
"$bin" --headless --data-dir "$work/save" --trace "$work/trace.jsonl" "${args[@]}" > "$work/out.txt"
actual=$(sha256sum < "$work/trace.jsonl" | cut -d' ' -f1)
if [ "$mode" = "--update" ]; then
  cp "$work/trace.jsonl" "$here/trace.jsonl"
  echo "$actual" > "$here/trace.sha256"
  echo "updated $here/trace.jsonl and trace.sha256 ($(wc -l < "$here/trace.jsonl") lines)"
  exit 0
fi
expected=$(cat "$here/trace.sha256")
if [ "$actual" = "$expected" ]; then
  echo "golden trace: $(wc -l < "$work/trace.jsonl") lines, sha256 $actual"
  exit 0
fi
echo "golden trace: this build's trace differs (sha256 $actual, kept $expected)." >&2
line=$(cmp "$here/trace.jsonl" "$work/trace.jsonl" 2>/dev/null | sed -n 's/.* line \([0-9]*\).*/\1/p' || true)
if [ -z "$line" ]; then
  # cmp names no line when one file is a prefix of the other, or the kept trace
  # does not match its own hash.
  line=$(($(wc -l < "$here/trace.jsonl") < $(wc -l < "$work/trace.jsonl") ? \
          $(wc -l < "$here/trace.jsonl") + 1 : $(wc -l < "$work/trace.jsonl") + 1))
fi
echo "first differing line: $line" >&2
echo "  kept: $(sed -n "${line}p" "$here/trace.jsonl")" >&2
echo "  now:  $(sed -n "${line}p" "$work/trace.jsonl")" >&2
echo "If the game changed on purpose, run: $0 $bin --update (and say why in the commit)" >&2
exit 1
