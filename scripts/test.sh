#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KESTRANE_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh"
# Formatting before the tests: it takes a second and names the command that fixes each file.
"$root/scripts/check_format.sh"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600
# Each loader's fuzzer for a few seconds (KESTRANE_FUZZ_SECONDS; 0 leaves them out); scripts/fuzz.sh
# runs them for longer.
fuzz_seconds="${KESTRANE_FUZZ_SECONDS:-5}"
if [ "$fuzz_seconds" != 0 ]; then
  "$root/scripts/fuzz.sh" "$fuzz_seconds"
fi
