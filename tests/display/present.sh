#!/usr/bin/env bash
# The present tier: the X11 presenter's own test on an Xvfb server with MIT-SHM and on one
# started without it (as a remote display is), and on the server without it the real
# `kavrin /s` drawing its figures over a known desktop and ending at a key with exit code 0.
#   tests/display/present.sh [BUILD_DIR]   (default: build)
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
tier="present tier"
source "$here/server.sh"
kavrin=$(kavrin_executable "$build")
present_test=$build/tests/display/kavrin_host_x11_present_test
rival=$build/tests/display/kavrin_rival
compare=$build/tests/display/kavrin_screen_compare

require_tools Xvfb xdotool import convert display
require_built "$kavrin" "$present_test" "$rival" "$compare"

work=$(mktemp -d)
saver_pid=
cleanup() {
  stop_pid "$saver_pid"
  stop_server
  rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -p -m 0700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

row_label() { echo "$server/$row_name"; }

convert -size 1024x768 pattern:checkerboard -fill '#3070a0' -colorize 50 -depth 8 \
  "$work/desktop.png" && convert "$work/desktop.png" -depth 8 "ppm:$work/desktop.ppm" ||
  give_up "cannot make the desktop picture"

presenter_test() {
  row_name=presenter
  echo "  [$server] presenter"
  "$present_test" >"$work/present_test.log" 2>&1 && grep -E "PASSED|SKIPPED" "$work/present_test.log" ||
    fail "the presenter's test failed: $(grep -E 'Failure|FAILED|rror' "$work/present_test.log" | head -n5 | tr '\n' ' ')"
}

# The saver on a server without MIT-SHM: figures over the desktop, and a key ends it.
saver_draws() {
  row_name=saver
  echo "  [$server] saver"
  display -window root "$work/desktop.png"
  xdotool mousemove 512 384
  "$kavrin" /s >"$work/saver.out" 2>"$work/saver.err" &
  saver_pid=$!
  local answer
  answer=$("$rival" wait-grabbed 2000)
  case $answer in
    already-grabbed*) ;;
    *) fail "the cover never took the keyboard grab ($answer)"; return ;;
  esac
  local deadline=$(($(now_ms) + 3000)) counts figures=0
  while [ "$(now_ms)" -lt $deadline ]; do
    counts=$(timeout 10 import -window root -depth 8 "ppm:$work/shot.ppm" &&
      "$compare" "$work/desktop.ppm" "$work/shot.ppm") || { fail "no screenshot"; return; }
    figures=${counts#*figures=}
    figures=${figures%% *}
    [ "$figures" -lt 300 ] || break
    sleep 0.1
  done
  [ "$figures" -ge 300 ] ||
    fail "too few figures ($counts); saver's messages: $(tr '\n' ' ' <"$work/saver.err")"
  sleep 0.3
  local since
  since=$(now_ms)
  xdotool key space
  expect_exit "$saver_pid" 0 1000 "$since" "the key" && saver_pid=
}

server=shared
start_xvfb
presenter_test
stop_server

server=plain
KAVRIN_XVFB_ARGS="-extension MIT-SHM" start_xvfb
presenter_test
saver_draws
stop_server

if [ "$failures" -gt 0 ]; then
  echo "$tier: $failures failure(s)"
  exit 1
fi
echo "$tier: all rows passed"
