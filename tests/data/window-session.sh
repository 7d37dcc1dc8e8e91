#!/usr/bin/env bash
# A player's session in the game's window, made of real X11 pointer and key events (xdotool, through
# the XTest extension): drags and drops, a power-up, Esc twice (paused, then on), drops until the
# game is over, the restart button, two more drops; then the window is closed. Run it under an X
# server (xvfb-run). Arguments: the game's program and a folder for its files; the window writes
# its dumps to window.jsonl (one whenever a panel opens or closes, one at the end) and its replay
# to window.replay.
set -euo pipefail
game=$1
out=$2
printf '0 dump-on panels\n' >"$out/panels.txt"
"$game" --prefs "$out/prefs.db" --record "$out/window.replay" --script "$out/panels.txt" --dump "$out/window.jsonl" \
  >"$out/window.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

fail() {
  echo "window-session: $*" >&2
  exit 1
}

# Waits until a dump written so far shows `pattern`, for `seconds` at most.
wait_for() {
  local pattern=$1 seconds=$2
  for ((i = 0; i < seconds * 10; ++i)); do
    grep -q -- "$pattern" "$out/window.jsonl" 2>/dev/null && return 0
    kill -0 $pid 2>/dev/null || fail "the game ended before $pattern"
    sleep 0.1
  done
  fail "no $pattern within $seconds s"
}

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^mitosis$' | head -1)
[ -n "$window" ] || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$window")"
# Where a point of the game's 750 x 1334 screen is on the X screen: the window letterboxes it.
point() {
  awk -v x="$1" -v y="$2" -v X="$X" -v Y="$Y" -v W="$WIDTH" -v H="$HEIGHT" 'BEGIN {
    s = W / 750; if (H / 1334 < s) s = H / 1334
    printf "%d %d\n", X + (W - 750 * s) / 2 + x * s, Y + (H - 1334 * s) / 2 + y * s }'
}
move() { xdotool mousemove $(point "$1" "$2"); }
# Presses on the waiting ball, drags it sideways to x in a few moves, lets go.
drop() {
  move 375 262
  xdotool mousedown 1
  for step in 1 2 3 4; do
    move $((375 + ($1 - 375) * step / 4)) 262
    sleep 0.03
  done
  sleep 0.05
  xdotool mouseup 1
}
click() {
  move "$1" "$2"
  xdotool mousedown 1
  sleep 0.05
  xdotool mouseup 1
}

wait_for '"LogoPanel":false' 20
sleep 0.5
drop 200
sleep 1.2
drop 560
sleep 1.2
click 375 1224 # the omnipotent ball: the waiting ball becomes the golden star
sleep 0.5
drop 330
sleep 1.2
xdotool key Escape
sleep 0.7
xdotool key Escape
sleep 0.5
# The pile grows on the left until it reaches the top.
for ((n = 0; n < 150; ++n)); do
  grep -q '"GameOverPanel":true' "$out/window.jsonl" && break
  drop $((150 + n % 3 * 10))
  sleep 0.55
done
wait_for '"GameOverPanel":true' 5
sleep 1
xdotool key F9
sleep 0.5
click 375 854 # restart
wait_for '"GameOverPanel":false' 10
sleep 1
drop 480
sleep 1.2
drop 260
sleep 1.5
# Closing the window: SDL takes the signal as a request to quit, and the game writes its final dump.
kill -TERM $pid
wait $pid
trap - EXIT
