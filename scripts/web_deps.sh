#!/usr/bin/env bash
# Builds the game's libraries for the browser (WebAssembly, no threads) from
# Debian's source packages, at the versions the desktop build links, into
# build/web-deps/prefix (static libraries, headers, CMake files, fonts).
# build/web-deps is a link to a per-user cache
# (${XDG_CACHE_HOME:-~/.cache}/swellsprint/web-deps, or $SWELL_WEB_DEPS), so a
# fresh clone (a CI run) reuses the libraries an earlier clone built.
#
# Sources come through a private apt configuration (its own lists and cache
# under build/web-deps/apt), so the machine's apt set-up is left as it is.
# Each library is rebuilt only when its version or its build flags change
# (one stamp per library), so a second run takes seconds.
#
#   scripts/web_deps.sh            build what is missing or out of date
#   SWELL_WEB_JOBS=N               parallel make/ninja jobs (default 8)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="${SWELL_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/swellsprint/web-deps}"
mkdir -p "$out" "$root/build"
out="$(cd "$out" && pwd)"
if [ "$(readlink -f "$root/build/web-deps" || true)" != "$out" ]; then
  rm -rf "$root/build/web-deps"
  ln -s "$out" "$root/build/web-deps"
fi
# Two clones building at once share the cache: one builds, the other waits.
exec 9>"$out.lock"
flock 9
prefix="$out/prefix"
srcdir="$out/src"
stamps="$out/stamps"
jobs="${SWELL_WEB_JOBS:-8}"
started=$SECONDS

# Debian's emcc looks for Debian's acorn module there when node is not Debian's.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# --- tools ---------------------------------------------------------------
tools=(emscripten tcl dpkg-dev cmake ninja-build make pkg-config
  libsdl2-dev libbullet-dev libsqlite3-dev libsdl2-mixer-dev libsdl2-ttf-dev libfreetype-dev
  libglm-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core)
missing=()
for p in "${tools[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "web-deps: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

emcc_version="$(emcc --version | sed -n 1p)"  # sed reads it all: no broken pipe
mkdir -p "$prefix/include" "$prefix/lib" "$srcdir" "$stamps"

# The desktop's version of a source package: the one its -dev package came from.
source_version() { dpkg-query -W -f='${source:Version}' "$1"; }

declare -A version=(
  [libsdl2]="$(source_version libsdl2-dev)"
  [bullet]="$(source_version libbullet-dev)"
  [sqlite3]="$(source_version libsqlite3-dev)"
  [libsdl2-mixer]="$(source_version libsdl2-mixer-dev)"
  [libsdl2-ttf]="$(source_version libsdl2-ttf-dev)"
  [freetype]="$(source_version libfreetype-dev)"
)

# --- flags (part of every stamp) -------------------------------------------
web_cflags="-O2"
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DCMAKE_C_FLAGS_RELEASE="$web_cflags" -DCMAKE_CXX_FLAGS_RELEASE="$web_cflags"
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_LIBDIR=lib)
sdl2_flags=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF)
bullet_flags=(-DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF
  -DBUILD_EXTRAS=OFF -DBUILD_BULLET3=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF
  -DUSE_DOUBLE_PRECISION=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON
  -DINSTALL_CMAKE_FILES=ON -DBULLET2_MULTITHREADING=OFF)
freetype_flags=(-DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_PNG=ON
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON)
ttf_flags=(-DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_INSTALL=ON)
mixer_flags=(-DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF
  -DSDL2MIXER_FLAC=ON -DSDL2MIXER_FLAC_DRFLAC=ON -DSDL2MIXER_FLAC_LIBFLAC=OFF
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_INSTALL=ON)
sqlite_flags="-O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION"
stb_flags="-O2"

# A stamp key: the library's version, its flags and the compiler.
key() { printf '%s\n' "$@" "$emcc_version" "${cmake_common[*]}" | sha256sum | cut -c1-16; }
up_to_date() { [ -f "$stamps/$1" ] && [ "$(cat "$stamps/$1")" = "$2" ]; }
done_with() {
  echo "$2" >"$stamps/$1"
  printf 'web-deps: %-14s built in %ds\n' "$1" "$(($SECONDS - $3))"
}
skip() { printf 'web-deps: %-14s up to date (%s)\n' "$1" "$2"; }

# --- sources ---------------------------------------------------------------
# Extracted trees are kept per version: src/<package>-<version>.
tree() { echo "$srcdir/$1-${version[$1]}"; }

fetch_sources() {
  local wanted=()
  for pkg in "${!version[@]}"; do
    [ -d "$(tree "$pkg")" ] || wanted+=("$pkg=${version[$pkg]}")
  done
  [ ${#wanted[@]} -eq 0 ] && return 0
  local t=$SECONDS apt="$out/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d" "$apt/dl"
  cat >"$apt/sources.list.d/debian.sources" <<EOF
Types: deb deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  cat >"$apt/apt.conf" <<EOF
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt/sources.list.d";
APT::Sandbox::User "root";
EOF
  export APT_CONFIG="$apt/apt.conf"
  if ! ls "$apt/lists/"*Sources* >/dev/null 2>&1; then
    apt-get update -qq
  fi
  (cd "$apt/dl" && apt-get source -qq --download-only "${wanted[@]}" >/dev/null)
  unset APT_CONFIG
  for item in "${wanted[@]}"; do
    local pkg="${item%%=*}" ver="${item#*=}"
    local dsc
    dsc="$(ls "$apt/dl/${pkg}_${ver#*:}.dsc")"
    rm -rf "$(tree "$pkg").tmp"
    # apt has checked every file against the archive's signed index.
    dpkg-source --no-check -x "$dsc" "$(tree "$pkg").tmp" >/dev/null
    mv "$(tree "$pkg").tmp" "$(tree "$pkg")"
  done
  printf 'web-deps: %-14s fetched %d source packages in %ds\n' sources ${#wanted[@]} $(($SECONDS - t))
}

# emcmake configure + build + install of a CMake project.
cmake_build() {
  local name="$1" src="$2"
  shift 2
  local bdir="$out/obj/$name"
  rm -rf "$bdir"
  emcmake cmake -S "$src" -B "$bdir" "${cmake_common[@]}" "$@" >"$out/logs/$name.configure.log" 2>&1 ||
    { echo "web-deps: $name configure failed, see $out/logs/$name.configure.log" >&2; exit 1; }
  cmake --build "$bdir" -j "$jobs" >"$out/logs/$name.build.log" 2>&1 ||
    { echo "web-deps: $name build failed, see $out/logs/$name.build.log" >&2; exit 1; }
  cmake --install "$bdir" >"$out/logs/$name.install.log" 2>&1 ||
    { echo "web-deps: $name install failed, see $out/logs/$name.install.log" >&2; exit 1; }
}

# cmake_library NAME PACKAGE BUILT_ON CMAKE_FLAGS...: NAME from the package's
# tree, unless its stamp is up to date. The stamp key holds the version, the
# flags and BUILT_ON (the stamps of the libraries it links, or empty), so a
# rebuilt library rebuilds those built on it.
cmake_library() {
  local name="$1" pkg="$2" on="$3" k t
  shift 3
  if [ -n "$on" ]; then k="$(key "${version[$pkg]}" "$*" "$on")"; else k="$(key "${version[$pkg]}" "$*")"; fi
  if up_to_date "$name" "$k"; then skip "$name" "${version[$pkg]}"; return; fi
  t=$SECONDS
  cmake_build "$name" "$(tree "$pkg")" "$@"
  done_with "$name" "$k" "$t"
}

mkdir -p "$out/logs" "$out/obj"
fetch_sources

# --- SDL2 and Bullet --------------------------------------------------------
cmake_library sdl2 libsdl2 "" "${sdl2_flags[@]}"
cmake_library bullet bullet "" "${bullet_flags[@]}"

# --- SQLite: the amalgamation, made natively, compiled for the web ----------
k="$(key "${version[sqlite3]}" "$sqlite_flags")"
if up_to_date sqlite3 "$k"; then skip sqlite3 "${version[sqlite3]}"; else
  t=$SECONDS
  bdir="$out/obj/sqlite3"
  rm -rf "$bdir" && mkdir -p "$bdir"
  (cd "$bdir" && "$(tree sqlite3)/configure" --disable-tcl --disable-shared >"$out/logs/sqlite3.configure.log" 2>&1 &&
    make -j "$jobs" sqlite3.c >"$out/logs/sqlite3.build.log" 2>&1) ||
    { echo "web-deps: sqlite3 amalgamation failed, see $out/logs/sqlite3.*.log" >&2; exit 1; }
  # shellcheck disable=SC2086
  emcc $sqlite_flags -c "$bdir/sqlite3.c" -o "$bdir/sqlite3.o"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$bdir/sqlite3.o"
  cp "$bdir/sqlite3.h" "$bdir/sqlite3ext.h" "$prefix/include/"
  done_with sqlite3 "$k" $t
fi

# --- FreeType, SDL2_ttf (after SDL2 and FreeType), SDL2_mixer (after SDL2) --
cmake_library freetype freetype "" "${freetype_flags[@]}"
cmake_library sdl2_ttf libsdl2-ttf "$(cat "$stamps/sdl2" "$stamps/freetype")" "${ttf_flags[@]}"
cmake_library sdl2_mixer libsdl2-mixer "$(cat "$stamps/sdl2")" "${mixer_flags[@]}"

# --- header-only libraries and stb's implementation ------------------------
pkg_version() { dpkg-query -W -f='${Version}' "$1"; }
k="$(key "$(pkg_version libglm-dev)" "$(pkg_version nlohmann-json3-dev)" "$(pkg_version libstb-dev)" "$stb_flags")"
if up_to_date headers "$k"; then skip headers "glm, nlohmann-json, stb"; else
  t=$SECONDS
  rm -rf "$prefix/include/glm" "$prefix/include/nlohmann" "$prefix/include/stb"
  cp -r /usr/include/glm /usr/include/nlohmann /usr/include/stb "$prefix/include/"
  mkdir -p "$prefix/lib/cmake/glm" "$prefix/lib/cmake/nlohmann_json" "$out/obj/stb"
  cat >"$prefix/lib/cmake/glm/glmConfig.cmake" <<'EOF'
# GLM's headers, copied from Debian's libglm-dev.
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  set_target_properties(glm::glm PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include")
endif()
EOF
  cat >"$prefix/lib/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" <<'EOF'
# nlohmann-json's headers, copied from Debian's nlohmann-json3-dev.
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include")
endif()
EOF
  cat >"$out/obj/stb/stb.c" <<'EOF'
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
EOF
  # shellcheck disable=SC2086
  emcc $stb_flags -I"$prefix/include/stb" -c "$out/obj/stb/stb.c" -o "$out/obj/stb/stb.o"
  rm -f "$prefix/lib/libstb.a"
  emar rcs "$prefix/lib/libstb.a" "$out/obj/stb/stb.o"
  done_with headers "$k" $t
fi

# --- fonts for the page's files --------------------------------------------
k="$(key "$(pkg_version fonts-dejavu-core)")"
if up_to_date fonts "$k"; then skip fonts "DejaVu $(pkg_version fonts-dejavu-core)"; else
  t=$SECONDS
  mkdir -p "$prefix/share/fonts"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
    "$prefix/share/fonts/"
  cp /usr/share/doc/fonts-dejavu-core/copyright "$prefix/share/fonts/DejaVu-LICENSE"
  done_with fonts "$k" $t
fi

echo "web-deps: ready in $prefix ($(($SECONDS - started))s)"
