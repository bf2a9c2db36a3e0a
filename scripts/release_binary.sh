# Sourced by the release-build scripts: sets `root` to the repository and `bin`
# to the release game, or stops with how to build it.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=$root/build/release/src/app/swellsprint
if [ ! -x "$bin" ]; then
  echo "build the release first: cmake --preset release && cmake --build --preset release" >&2
  exit 1
fi
