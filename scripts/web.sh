#!/usr/bin/env bash
# Builds the game for the browser into build-web/ and serves its page on 127.0.0.1, printing the
# address (open it in a browser; ?seed=5&log-steering passes options as on the desktop).
#   scripts/web.sh [--build-only] [--port N]
# The first build also builds SDL2 and Bullet for the browser from Debian's sources (a few minutes,
# kept in ~/.cache/kestrane-web); later builds take seconds. KESTRANE_WEB_BUILD_DIR chooses another
# build folder, KESTRANE_JOBS the number of compile jobs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KESTRANE_WEB_BUILD_DIR:-$root/build-web}"
build_only=0
port=8000
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --port) port="$2"; shift ;;
    *) echo "web.sh: unknown option $1 (use --build-only or --port N)" >&2; exit 2 ;;
  esac
  shift
done

"$root/scripts/web-setup.sh"
export NODE_PATH=/usr/share/nodejs
prefix="$("$root/scripts/web-deps.sh")"

if [ ! -f "$build/build.ninja" ] || ! grep -qF "KESTRANE_WEB_PREFIX:PATH=$prefix" "$build/CMakeCache.txt"; then
  emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-O2" \
    -DKESTRANE_WEB_PREFIX="$prefix" -DKESTRANE_BUILD_TESTS=OFF -DKESTRANE_BUILD_BENCH=OFF
fi
cmake --build "$build" -j "${KESTRANE_JOBS:-$(nproc)}"

page="$build/web"
echo "web.sh: the page is in $page ($(du -ch "$page"/kestrane.{js,wasm,data} | tail -n1 | cut -f1) to download)"
if [ "$build_only" -eq 1 ]; then
  exit 0
fi
exec /usr/bin/python3 "$root/tools/web/serve.py" "$page" --port "$port"
