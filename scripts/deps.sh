#!/usr/bin/env bash
# Makes sure the Debian packages the game builds against are present.
# As root it installs what is missing; otherwise it prints the exact command and fails.
# `--fuzz` adds clang and its libFuzzer runtime (scripts/fuzz.sh only).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libglm-dev
  libbullet-dev libjemalloc-dev nlohmann-json3-dev libstb-dev libsqlite3-dev sqlite3
  fonts-dejavu-core fontconfig libfontconfig-dev
  parallel
  libgtest-dev libgmock-dev googletest libbenchmark-dev
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
