#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs each for SECONDS (default 60) from its
# kept corpus (and the asset folders fuzz/seeds.txt names), printing one line per target: runs, coverage, crashes.
# Exits non-zero when any target crashes, leaks or times out; the input that
# did it is left in build/fuzz/findings/<target>/ (add it to the corpus once fixed).
#
#   scripts/fuzz.sh            # a minute each
#   scripts/fuzz.sh 600 base64 # ten minutes, one target
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
scripts/deps.sh --fuzz || exit 1

build=build/fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DSWELL_FUZZ=ON -DSWELL_BUILD_TESTS=OFF -DSWELL_BUILD_BENCH=OFF > "$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
cmake --build "$build" --target "${targets[@]/#/fuzz_}" > "$build.build.log" 2>&1 ||
  { tail -40 "$build.build.log"; exit 1; }

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SWELL_ASSETS="$PWD/assets"
status=0
for target in "${targets[@]}"; do
  findings="$build/findings/$target"
  work="$build/corpus/$target"
  mkdir -p "$findings" "$work"
  log="$build/$target.log"
  # New inputs go to a scratch corpus under build/; the kept one is only read.
  seeds=$(awk -v t="$target" '$1 == t { $1 = ""; print }' fuzz/seeds.txt)
  # shellcheck disable=SC2086 # the seed folders are words
  "$build/fuzz/fuzz_$target" "$work" "fuzz/corpus/$target" $seeds -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$findings/" > "$log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
  features=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
  crashes=$(find "$findings" -type f | wc -l)
  printf '%-16s runs %-10s coverage %-6s features %-7s crashes %s\n' \
    "$target" "${runs:-?}" "${cov:-?}" "${features:-?}" "$crashes"
  if [ $rc -ne 0 ] || [ "$crashes" -ne 0 ]; then
    echo "  $target failed (exit $rc); see $log and $findings/" >&2
    status=1
  fi
done
exit $status
