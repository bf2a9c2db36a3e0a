#!/usr/bin/env bash
# The browser build's engine, run by node, against the desktop's golden trace:
# builds the web libraries (reused when already built), the `web` preset's
# swellsprint_node, and runs tests/golden/golden_trace.sh with it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web_deps.sh
cmake --preset web > /dev/null
cmake --build --preset web -j "${SWELL_WEB_JOBS:-8}" --target swellsprint_node
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '#!/bin/sh\nexec node "%s" "$@"\n' "$PWD/build/web-cmake/src/web/swellsprint_node.js" > "$work/swellsprint"
chmod +x "$work/swellsprint"
tests/golden/golden_trace.sh "$work/swellsprint"
