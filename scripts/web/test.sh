#!/usr/bin/env bash
# ./test --web: builds the browser build and runs the browser tests in
# headless Chromium (tests/web/run.mjs).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/web/env.sh
scripts/web/build-game.sh
node tests/web/run.mjs "$VESTRO_WEB_PAGE"
