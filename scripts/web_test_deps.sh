#!/usr/bin/env bash
# What the browser checks need beyond the page's build: Debian's Chromium
# (installed as root, else the command is printed) and playwright-core from
# tests/browser/package-lock.json (`npm ci`, no browser download; redone only
# when the lock file changes).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v chromium > /dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "web-test-deps: installing chromium"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends chromium > /dev/null
  else
    echo "Missing Debian package. Install it with:" >&2
    echo "  sudo apt-get install -y chromium" >&2
    exit 1
  fi
fi
stamp=tests/browser/node_modules/.lock-sha256
want=$(sha256sum tests/browser/package-lock.json | cut -d' ' -f1)
if [ "$(cat "$stamp" 2> /dev/null)" != "$want" ]; then
  (cd tests/browser && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error > /dev/null)
  echo "$want" > "$stamp"
fi
