#!/usr/bin/env bash
# ./run --web [--port N]: builds the browser build and serves it on
# 127.0.0.1 (port 8080 unless --port says otherwise), printing the URL.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/web/env.sh
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --port)
      [ $# -ge 2 ] || { echo "error: --port needs a number" >&2; exit 2; }
      port=$2
      shift 2
      ;;
    *)
      echo "error: ./run --web takes only --port N, not '$1'" >&2
      exit 2
      ;;
  esac
done
scripts/web/build-game.sh >&2
exec node scripts/web/serve.mjs "$VESTRO_WEB_PAGE" --port "$port"
