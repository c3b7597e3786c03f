#!/usr/bin/env bash
# Runs a windowed program under a private X server, drives it with xdotool and checks its output.
#
#   xvfb_input_test.sh PROGRAM TITLE ACTIONS EXPECTED [PROGRAM ARGUMENTS...]
#
# ACTIONS: one xdotool command line per line ("key Left", "mousemove --window $WID 100 100 click 1",
#          "sleep 0.2"); $WID is the program's window. "waitfor TEXT" waits (up to a minute) until the
#          program has printed a line starting with TEXT after the line the previous waitfor found.
#          Blank lines and lines starting with # are skipped.
# EXPECTED: lines the program must print (standard output or error), in this order, each line
#           matching as the start of a printed line; other lines may come between them.
# Exits 0 when every expected line came, 1 when not, 77 (skipped) without xvfb-run or xdotool.
# With KESTRANE_XVFB_LOG set, the program's whole output is kept in that file.
set -euo pipefail

if [[ "${1:-}" != "--inside" ]]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  # -ardelay: no key auto-repeat however slow the machine.
  exec xvfb-run -a -s '-screen 0 1280x720x24 -ardelay 60000' "$0" --inside "$@"
fi
shift
program=$1 title=$2 actions=$3 expected=$4
shift 4
log=$(mktemp)
trap 'rm -f "$log"; [[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null || true' EXIT

"$program" "$@" >"$log" 2>&1 &
pid=$!
WID=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1) || {
  echo "the window \"$title\" never appeared"; exit 1; }
export WID
xdotool windowfocus --sync "$WID" 2>/dev/null || true
sleep 0.3

while IFS= read -r line || [[ -n "$line" ]]; do
  [[ -z "$line" || "$line" == \#* ]] && continue
  if [[ "$line" == sleep* ]]; then
    eval "$line"
  elif [[ "$line" == "waitfor "* ]]; then
    text=${line#waitfor }
    for ((tries = 0; tries < 600; ++tries)); do
      at=$(awk -v want="$text" -v after="${seen:-0}" 'NR > after && index($0, want) == 1 { print NR; exit }' "$log")
      [[ -n "$at" ]] && { seen=$at; break; }
      sleep 0.1
    done
  else
    eval "xdotool $line"
    sleep 0.1
  fi
done <"$actions"
sleep 0.5
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=
[[ -n "${KESTRANE_XVFB_LOG:-}" ]] && cp "$log" "$KESTRANE_XVFB_LOG"

# Every expected line, in order.
if awk 'BEGIN { i = 0; n = 0 }
        NR == FNR { if (length($0)) want[n++] = $0; next }
        i < n && index($0, want[i]) == 1 { i++ }
        END { if (i < n) { print "missing: " want[i]; exit 1 } }' "$expected" "$log"; then
  echo "all $(grep -c . "$expected") expected lines seen"
else
  echo "--- program output ---"; cat "$log"; exit 1
fi
