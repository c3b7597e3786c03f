#!/usr/bin/env bash
# A run in the game's window under Xvfb, played with xdotool and recorded (--record), then replayed
# headless: the replay must print the very session lines the window printed at exit.
#
#   xvfb_replay_test.sh GAME ACTIONS EXPECTED FOLDER [GAME ARGUMENTS...]
#
# FOLDER (made afresh) keeps the data folder, the replay, both outputs and the lines compared.
# Exits 77 (skipped) without xvfb-run or xdotool, as xvfb_input_test.sh does.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
game=$1 actions=$2 expected=$3 folder=$4
shift 4
rm -rf "$folder"
mkdir -p "$folder"

status=0
KESTRANE_XVFB_LOG="$folder/window.log" "$here/xvfb_input_test.sh" "$game" "^Kestrane$" "$actions" "$expected" \
  --record "$folder/run.kreplay" --data-dir "$folder/data" "$@" || status=$?
[[ $status -ne 0 ]] && exit $status

grep '^{"state"' "$folder/window.log" >"$folder/window-lines.txt" || { echo "the window printed no session line"; exit 1; }
"$game" --headless --verify --replay "$folder/run.kreplay" >"$folder/replay-lines.txt" 2>"$folder/replay-errors.txt" || {
  echo "the replay failed:"; cat "$folder/replay-errors.txt"; exit 1; }
if ! diff "$folder/window-lines.txt" "$folder/replay-lines.txt"; then
  echo "the headless replay did not print the window's session lines"; exit 1
fi
echo "the replay of $(wc -c <"$folder/run.kreplay") bytes printed the window's $(wc -l <"$folder/window-lines.txt") session line(s)"
