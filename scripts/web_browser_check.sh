#!/usr/bin/env bash
# The page in a real browser: builds build/web, then runs tests/browser/run.mjs
# in Debian's headless Chromium against the given desktop binary's lines.
#
#   scripts/web_browser_check.sh DESKTOP_BINARY
set -euo pipefail
cd "$(dirname "$0")/.."
desktop=$(realpath "$1")
# A sanitizer build of the desktop binary runs with the suite's suppressions.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp}"
scripts/web_test_deps.sh
scripts/web_deps.sh > /dev/null
cmake --preset web -DSWELL_WERROR=ON > /dev/null
scripts/web.sh
node tests/browser/run.mjs --page build/web --desktop "$desktop" --shots build/web-shots
