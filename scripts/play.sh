#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game (try --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"
exec "${KESTRANE_BUILD_DIR:-$root/build}/app/kestrane" --assets "$root/assets" "$@"
