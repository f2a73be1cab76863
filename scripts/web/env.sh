#!/usr/bin/env bash
# Shared by the browser build's scripts: the Debian packages it needs, the
# libraries it builds from Debian's source packages, and where things go.
# Sourced; expects to run from the repository root.
set -euo pipefail

# Debian's emscripten and what the build and the browser tests run.
VESTRO_WEB_PACKAGES=(emscripten binaryen chromium tcl dpkg-dev vorbis-tools fonttools nodejs)

# Source package : the binary package whose version names it (the same version).
VESTRO_WEB_SOURCES=(
  libsdl2:libsdl2-dev
  libsdl2-image:libsdl2-image-dev
  libsdl2-ttf:libsdl2-ttf-dev
  libsdl2-mixer:libsdl2-mixer-dev
  freetype:libfreetype-dev
  box2d:libbox2d-dev
  sqlite3:libsqlite3-dev
)

# Bumped when the way the libraries are built changes, so that a cache built
# the old way is not reused.
VESTRO_WEB_RECIPE=1

# emcc's JavaScript optimiser needs Debian's node-acorn, which only Debian's
# module folder holds.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

vestro_web_jobs() { echo "${VESTRO_JOBS:-$(nproc)}"; }

# The candidate version of a Debian package (what apt would install).
vestro_web_version_of() {
  apt-cache show --no-all-versions "$1" 2>/dev/null | sed -n 's/^Version: //p' | head -n1
}

# "name=version" for every source package, one a line.
vestro_web_source_versions() {
  local entry src bin ver
  for entry in "${VESTRO_WEB_SOURCES[@]}"; do
    src=${entry%%:*}
    bin=${entry#*:}
    ver=$(vestro_web_version_of "$bin")
    if [ -z "$ver" ]; then
      echo "error: apt knows no version of $bin (is apt-get update needed?)" >&2
      return 1
    fi
    echo "$src=$ver"
  done
}

# The cache folder's name: the compiler's and the libraries' versions.
vestro_web_deps_key() {
  local text
  text="recipe=$VESTRO_WEB_RECIPE emscripten=$(vestro_web_version_of emscripten) $(vestro_web_source_versions | tr '\n' ' ')"
  echo "$(printf '%s' "$text" | sha256sum | cut -c1-16)"
}

vestro_web_deps_dir() { echo "build/web-deps/$(vestro_web_deps_key)"; }

# The native build that stages the content (the content tools stay native).
VESTRO_WEB_NATIVE=build/release
# The browser build and the folder of the page it makes (what is served).
VESTRO_WEB_BUILD=build/web
VESTRO_WEB_PAGE=build/web/game/page
