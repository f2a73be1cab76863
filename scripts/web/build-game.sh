#!/usr/bin/env bash
# Builds the browser build into build/web/game/page (index.html, .js, .wasm,
# .data): the libraries once (build-deps.sh), the content through the native
# build's tools, then the game with Debian's emscripten.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/deps.sh
source scripts/web/env.sh
vestro_install_deps "${VESTRO_WEB_PACKAGES[@]}"
jobs=$(vestro_web_jobs)

prefix=$(scripts/web/build-deps.sh)

# The content as the native tools stage it (the sound builder writes WAVs).
cmake -S . -B "$VESTRO_WEB_NATIVE" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$VESTRO_WEB_NATIVE" -j"$jobs" --target vestro_content vestro_sounds
scripts/web/stage-content.sh "$VESTRO_WEB_NATIVE/content" "$VESTRO_WEB_BUILD/content" "$VESTRO_WEB_BUILD/fonts"

# The game. emcc is not run through ccache: the compiler cache is not known
# to work with it.
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
emcmake cmake -S . -B "$VESTRO_WEB_BUILD/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVESTRO_WEB_PREFIX="$prefix" -DVESTRO_WEB_CONTENT="$PWD/$VESTRO_WEB_BUILD/content" \
  -DVESTRO_WEB_FONTS="$PWD/$VESTRO_WEB_BUILD/fonts" >/dev/null
cmake --build "$VESTRO_WEB_BUILD/game" -j"$jobs" --target vestro
echo "Browser build: $VESTRO_WEB_PAGE/index.html"
