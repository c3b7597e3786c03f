#!/usr/bin/env bash
# Watches a replay in the game's window under Xvfb: a headless drive is recorded, then played in
# the window with the viewer's keys (pause, speeds, the free camera), and the screen is kept at
# each step as FOLDER/replay_<step>.png. Ends with the viewer closed by Escape.
#
#   xvfb_replay_watch.sh GAME FOLDER
#
# Exits 77 (skipped) without xvfb-run, xdotool or ImageMagick's import.
set -euo pipefail
if [[ "${1:-}" != "--inside" ]]; then
  for tool in xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  exec xvfb-run -a -s '-screen 0 1280x720x24 -ardelay 60000' "$0" --inside "$@"
fi
shift
game=$1 folder=$2
mkdir -p "$folder"
rm -f "$folder"/replay_*.png
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; [[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null || true' EXIT

"$game" --headless --autopilot tricks --max-seconds 30 --world Dunes --seed 7 --data-dir "$scratch/data" \
  --record "$scratch/run.kreplay" >"$folder/replay_recorded.txt" 2>/dev/null
"$game" --replay "$scratch/run.kreplay" --data-dir "$scratch/viewer" >"$scratch/viewer.log" 2>&1 &
pid=$!
WID=$(timeout 30 xdotool search --sync --onlyvisible --name "^Kestrane$" | head -n 1) || {
  echo "the window never appeared"; cat "$scratch/viewer.log"; exit 1; }
xdotool windowfocus --sync "$WID" 2>/dev/null || true
shot() { import -window root "$folder/replay_$1.png"; }
press() { xdotool key "$1"; sleep 0.3; }

sleep 8
shot 1_playing
press Up; press Up
sleep 2
shot 2_fast
press space
shot 3_paused
press Return
xdotool keydown Left; sleep 1.2; xdotool keyup Left
press s; xdotool keydown s; sleep 0.6; xdotool keyup s
shot 4_free_camera_paused
press space
press Down; press Down; press Down; press Down
sleep 2
shot 5_quarter_speed
press Return
press Up; press Up; press Up; press Up
# To the end of the recording: the run's last frames and the viewer's "ended".
sleep 14
shot 6_ended
close_viewer() {
  press Escape
  for ((tries = 0; tries < 50; ++tries)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then echo "Escape did not close the viewer"; exit 1; fi
  wait "$pid" || { echo "the viewer failed:"; cat "$scratch/viewer.log"; exit 1; }
  pid=
}
close_viewer

# A run that ends by itself, watched at 4x to its end screen.
"$game" --headless --autopilot idle --runs 1 --world Meadow --seed 2 --data-dir "$scratch/data-2" \
  --record "$scratch/ended.kreplay" >>"$folder/replay_recorded.txt" 2>/dev/null
"$game" --replay "$scratch/ended.kreplay" --data-dir "$scratch/viewer-2" >"$scratch/viewer.log" 2>&1 &
pid=$!
WID=$(timeout 30 xdotool search --sync --onlyvisible --name "^Kestrane$" | head -n 1)
xdotool windowfocus --sync "$WID" 2>/dev/null || true
press Up; press Up
sleep 16
shot 7_end_screen
close_viewer
ls "$folder"/replay_*.png
