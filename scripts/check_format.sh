#!/usr/bin/env bash
# Checks that every C++ source of the project is formatted by .clang-format; names each file that
# is not, with the command that fixes it. Takes a fraction of a second, so it checks them all.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
if ! command -v clang-format >/dev/null; then
  echo "check_format: clang-format is missing (apt-get install clang-format); formatting not checked" >&2
  exit 0
fi
# One clang-format per file, in parallel; each prints the name of a file it would change.
mapfile -t unformatted < <(git ls-files -z -- '*.cpp' '*.h' |
  xargs -0 -r -P "$(nproc)" -n 1 sh -c 'clang-format --dry-run --Werror "$0" 2>/dev/null || echo "$0"' |
  sort)
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "check_format: ${#unformatted[@]} file(s) differ from .clang-format:" >&2
  for file in "${unformatted[@]}"; do echo "  $file   (fix: clang-format -i $file)" >&2; done
  exit 1
fi
echo "check_format: all sources formatted"
