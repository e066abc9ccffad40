#!/usr/bin/env bash
# The big-screen tier: the real `kavrin /s` on a 3840 × 2160 Xvfb server, where the covered
# screen is drawn at half the size and shown twice as large. Each row starts the saver, waits
# for its grab and checks one outcome: every pixel of the screen repeated in 2 × 2 squares
# (and not so with --scale 1), and a click at the far corner ends it with exit code 0 and
# leaves the pointer where it does without the enlargement.
#   tests/display/big_screen.sh [BUILD_DIR]   (default: build)
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
tier="big-screen tier"
source "$here/server.sh"
kavrin=$(kavrin_executable "$build")
rival=$build/tests/display/kavrin_rival
compare=$build/tests/display/kavrin_screen_compare

require_tools Xvfb xdotool import convert compare display
require_built "$kavrin" "$rival" "$compare"

saver_pid=
make_work saver_pid
saver_environment

width=3840
height=2160
row_label() { echo "$row_name"; }

# A desktop of squares of odd sizes, which no 2 × 2 repetition hides.
convert -size ${width}x${height} pattern:checkerboard -fill '#3070a0' -colorize 50 -depth 8 \
  "$work/desktop.png" && convert "$work/desktop.png" -depth 8 "ppm:$work/desktop.ppm" ||
  give_up "cannot make the desktop picture"

# start_saver ARGUMENTS...: the saver started with the pointer mid-screen, once its cover holds
# the keyboard grab and has taken its first mouse message (which only records the place).
start_saver() {
  xdotool mousemove $((width / 2)) $((height / 2))
  "$kavrin" /s "$@" >"$work/saver.out" 2>"$work/saver.err" &
  saver_pid=$!
  local answer
  answer=$("$rival" wait-grabbed 3000)
  case $answer in
    already-grabbed*) ;;
    *) fail "the cover never took the keyboard grab ($answer)"; return 1 ;;
  esac
  sleep 0.7
  xdotool mousemove_relative -- 1 0
  sleep 0.3
}

stop_saver() {
  stop_pid "$saver_pid"
  saver_pid=
}

# The pixels of the screen that differ from the screen sampled down by 2 and up again: 0 when
# every pixel is repeated in a 2 × 2 square.
unsquared_pixels() {
  timeout 20 import -window root -depth 8 "ppm:$work/shot.ppm" || { echo -1; return; }
  convert "$work/shot.ppm" -sample 50% -sample 200% "ppm:$work/squared.ppm"
  compare -metric AE "$work/shot.ppm" "$work/squared.ppm" null: 2>&1 | awk '{print int($1)}'
}

figures_shown() {
  local counts
  counts=$("$compare" "$work/desktop.ppm" "$work/shot.ppm") || return 1
  counts=${counts#*figures=}
  [ "${counts%% *}" -ge 300 ]
}

row_doubles() {
  row_name="4K doubles"
  start_saver || return
  sleep 1
  local off
  off=$(unsquared_pixels)
  [ "$off" = 0 ] || fail "$off pixels are not repeated in 2 x 2 squares"
  figures_shown || fail "no figures over the desktop: $(tr '\n' ' ' <"$work/saver.err")"
  stop_saver
}

row_scale_one() {
  row_name="--scale 1 keeps the display's pixels"
  start_saver --scale 1 || return
  sleep 1
  local off
  off=$(unsquared_pixels)
  [ "$off" -gt 0 ] || fail "the screen is drawn in 2 x 2 squares with --scale 1"
  stop_saver
}

# corner_click ARGUMENTS...: a click on the screen's bottom-right pixel ends the saver with exit
# code 0 within a second; corner_place is where the pointer was left.
corner_click() {
  start_saver "$@" || return 1
  xdotool mousemove $((width - 1)) $((height - 1))
  sleep 0.3
  local since
  since=$(now_ms)
  xdotool click 1
  expect_exit "$saver_pid" 0 1000 "$since" "the click" && saver_pid=
  stop_saver
  corner_place=$(xdotool getmouselocation | awk '{print $1, $2}')
}

row_corner_click() {
  row_name="a click at the far corner"
  corner_click --scale 1 || return
  local unscaled=$corner_place
  corner_click || return
  [ "$corner_place" = "$unscaled" ] ||
    fail "the pointer was left at $corner_place, not at $unscaled as without the enlargement"
}

start_xvfb ${width}x${height}
display -window root "$work/desktop.png"
row_doubles
row_scale_one
row_corner_click
stop_server

if [ "$failures" -gt 0 ]; then
  echo "$tier: $failures failure(s)"
  exit 1
fi
echo "$tier: all rows passed"
