#!/usr/bin/env bash
# The browser page's budgets, measured in headless Chromium on SwiftShader:
# download size (gzip), first frame, race frame at 390x844, heap over 20 bot
# levels (tests/browser/budgets.mjs). Prints the figures; `--runs N` sets the
# number of first-frame runs (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web_test_deps.sh
scripts/web.sh > /dev/null
node tests/browser/budgets.mjs --page build/web "$@"
