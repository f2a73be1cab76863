#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType, Box2D and SQLite
# for WebAssembly from Debian's source packages, once, into
# build/web-deps/<key>/prefix (the key names the versions; see env.sh).
# Prints the prefix on stdout; the build's own output goes to stderr.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/web/env.sh

deps=$(vestro_web_deps_dir)
prefix="$PWD/$deps/prefix"
if [ -f "$deps/done" ]; then
  echo "$prefix"
  exit 0
fi
exec 3>&1 1>&2
jobs=$(vestro_web_jobs)
rm -rf "$deps"
mkdir -p "$deps/sources" "$deps/work" "$prefix"
sources="$PWD/$deps/sources"
work="$PWD/$deps/work"

# --- Fetch: a deb-src entry only for as long as the download takes ----------
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
list=/etc/apt/sources.list.d/vestro-web-src.sources
remove_src_entry() {
  if [ -f "$list" ]; then
    "${sudo[@]}" rm -f "$list"
    "${sudo[@]}" apt-get update -qq || true
  fi
}
trap remove_src_entry EXIT
"${sudo[@]}" tee "$list" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
"${sudo[@]}" apt-get update -qq
mapfile -t wanted < <(vestro_web_source_versions)
(cd "$sources" && apt-get source --download-only -qq -o APT::Sandbox::User=root "${wanted[@]}")
remove_src_entry
trap - EXIT

# Unpacked with Debian's patches applied, into work/<name>.
for w in "${wanted[@]}"; do
  name=${w%%=*}
  dsc=$(ls "$sources"/"${name}"_*.dsc | head -n1)
  dpkg-source --no-check -x "$dsc" "$work/$name" >/dev/null
done

cmake_lib() {  # cmake_lib NAME [cmake options...]
  local name=$1
  shift
  emcmake cmake -S "$work/$name" -B "$work/$name/build-web" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    "$@" >"$work/$name.configure.log" 2>&1 || { tail -n 40 "$work/$name.configure.log"; return 1; }
  cmake --build "$work/$name/build-web" -j"$jobs" >"$work/$name.build.log" 2>&1 ||
    { tail -n 40 "$work/$name.build.log"; return 1; }
  cmake --install "$work/$name/build-web" >>"$work/$name.build.log" 2>&1
  echo "  built $name"
}

sqlite_lib() {
  # The amalgamation is generated natively (it needs tclsh), then compiled by emcc.
  local dir="$work/sqlite3/build-native"
  mkdir -p "$dir"
  (cd "$dir" && ../configure >"$work/sqlite3.configure.log" 2>&1 && make -j"$jobs" sqlite3.c >"$work/sqlite3.build.log" 2>&1) ||
    { tail -n 40 "$work/sqlite3.build.log" 2>/dev/null || tail -n 40 "$work/sqlite3.configure.log"; return 1; }
  emcc -O2 -c "$dir/sqlite3.c" -o "$dir/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED -DSQLITE_DQS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$dir/sqlite3.o"
  mkdir -p "$prefix/include"
  cp "$dir/sqlite3.h" "$dir/sqlite3ext.h" "$prefix/include/"
  echo "  built sqlite3"
}

echo "Building the browser build's libraries into $deps (once for these versions)"
mkdir -p "$prefix/lib" "$prefix/include"
# SDL2's configure step is most of the time: the others build beside it.
# SDL would put ccache in front of emcc when it finds one; that is not known to work with emcc.
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_CCACHE=OFF &
sdl=$!
status=0
cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON || status=1
cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF || status=1
sqlite_lib || status=1
wait "$sdl" || status=1
[ "$status" -eq 0 ] || { echo "error: a library of the browser build failed to build (logs in $work)"; exit 1; }

cmake_lib libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF &
img=$!
cmake_lib libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF &
ttf=$!
cmake_lib libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_WAVPACK=OFF || status=1
wait "$img" || status=1
wait "$ttf" || status=1
[ "$status" -eq 0 ] || { echo "error: a library of the browser build failed to build (logs in $work)"; exit 1; }

# Header-only libraries: Debian's installed headers, copied so that /usr/include
# itself never reaches emcc's include path.
cp -r /usr/include/nlohmann /usr/include/tweeny "$prefix/include/"
mkdir -p "$prefix/share/cmake"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

vestro_web_source_versions >"$deps/versions.txt"
rm -rf "$work" "$sources"
touch "$deps/done"
echo "$prefix" >&3
