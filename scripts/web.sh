#!/usr/bin/env bash
# Builds the browser page into build/web: index.html and everything it loads
# (the game's wasm, its data file with the assets and fonts, the page's
# script, style, manifest, icons and offline worker). Any static web server
# can serve the folder; `./play --web` serves it on 127.0.0.1:8080.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web_deps.sh > /dev/null
cmake --preset web > /dev/null
# Quiet when it works; everything the build said when it fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! cmake --build --preset web -j "${SWELL_WEB_JOBS:-8}" --target swellsprint_web > "$log" 2>&1; then
  cat "$log" >&2
  echo "web: the page's build failed" >&2
  exit 1
fi
out=build/web
rm -rf "$out.new"
mkdir -p "$out.new/icons" "$out.new/licenses"
cp build/web-cmake/src/web/swellsprint.js build/web-cmake/src/web/swellsprint.wasm \
  build/web-cmake/src/web/swellsprint.data "$out.new/"
cp src/web/page/index.html src/web/page/page.js src/web/page/page.css \
  src/web/page/manifest.webmanifest "$out.new/"
cp src/web/page/icons/*.png "$out.new/icons/"
cp build/web-deps/prefix/share/fonts/DejaVu-LICENSE "$out.new/licenses/"
# The offline worker caches every file; its version is a hash of them all.
files=$(cd "$out.new" && find . -type f | sed 's#^\./##' | sort)
version=$(cd "$out.new" && sha256sum $files | sha256sum | cut -c1-16)
list=$(printf '"./",'; for f in $files; do printf '"%s",' "$f"; done)
sed -e "s/@VERSION@/$version/" -e "s#@FILES@#${list%,}#" src/web/page/sw.js > "$out.new/sw.js"
rm -rf "$out"
mv "$out.new" "$out"
echo "web: page in $out (version $version)"
