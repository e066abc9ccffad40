#!/usr/bin/env bash
# The display tier: the real `kavrin /s` on an Xvfb server with a known desktop picture, once
# without a window manager and once under openbox. Each row of the table starts the saver,
# waits until its cover holds the keyboard grab, does one thing to it and checks one outcome:
# what the screen shows, that small moves keep it and input ends it with exit code 0 within
# half a second, that the cover withstands another client, and that the sound reached SDL's
# disk audio file sample for sample. Last, killing the X server must end the saver within a
# second. Then config_window.sh checks the configuration dialog's windows.
#   tests/display/run.sh [BUILD_DIR]   (default: build)
# KAVRIN_DISPLAY_ROWS, an extended regular expression, runs only the rows whose names match.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
tier="display tier"
source "$here/server.sh"
kavrin=$(kavrin_executable "$build")
rival=$build/tests/display/kavrin_rival
compare=$build/tests/display/kavrin_screen_compare
sound_match=$build/tests/display/kavrin_sound_match
sounds=("$build"/resources/assets/SOUND*.wav)

require_tools Xvfb xdotool import convert display openbox xrandr xprop
require_built "$kavrin" "$rival" "$compare" "$sound_match" "${sounds[0]}"

saver_pid=
make_work saver_pid
saver_environment disk

grab_times=()
row_label() { echo "$mode/$row_name"; }

# --- the server, the window manager and the saver ---------------------------------------

# A desktop without black, so that black in a screenshot can only be the saver's.
convert -size 1024x768 pattern:checkerboard -fill '#3070a0' -colorize 50 -depth 8 \
  "$work/desktop.png" && convert "$work/desktop.png" -depth 8 "ppm:$work/desktop.ppm" ||
  give_up "cannot make the desktop picture"

start_server() {
  start_xvfb
  display -window root "$work/desktop.png"
  output=$(xrandr | awk '/ connected/ {print $1; exit}')
  xrandr --newmode 800x600 40 800 840 968 1056 600 601 605 628 &&
    xrandr --addmode "$output" 800x600 || give_up "cannot give the server a second screen size"
}

# Starts the saver with the pointer mid-screen and waits until another client is refused the
# keyboard grab; the time that took is the cover's start-up as another client sees it.
start_saver() {
  local contested=${1:-}
  xdotool mousemove 512 384
  # Nobody else holds the keyboard (a window manager grabs it for a moment as it starts), so
  # that the first refusal below is the saver's grab.
  if [ -z "$contested" ]; then
    local tries=0
    until "$rival" grab >/dev/null; do
      tries=$((tries + 1))
      [ $tries -lt 100 ] || { fail "another client keeps the keyboard grab"; return 1; }
      sleep 0.02
    done
  fi
  audio=$work/audio-$mode-$row_name.raw
  SDL_DISKAUDIOFILE=$audio "$kavrin" /s >"$work/saver.out" 2>"$work/saver.err" &
  saver_pid=$!
  local answer
  answer=$("$rival" wait-grabbed 2000)
  case $answer in
    already-grabbed*) [ -n "$contested" ] || grab_times+=("$(echo "$answer" | awk '{print $3}')") ;;
    *) fail "the cover never took the keyboard grab ($answer)"; return 1 ;;
  esac
  cover=$("$rival" named KAVRIN)
  # The program's first frames, then its first mouse message, which only records the place
  # (the layer reads the pointer when it takes the message, so the next move must come later).
  sleep 0.7
  move 1
  sleep 0.3
}

stop_saver() {
  stop_pid "$saver_pid"
  saver_pid=
}

# --- what a row does --------------------------------------------------------------------

move() { xdotool mousemove_relative -- "$1" 0; sleep 0.05; }
# Through the output's mode, as a monitor change does; the cover has a second to follow.
resize_root() {
  xrandr --output "$output" --mode "$1" || fail "xrandr cannot switch to $1"
  sleep 0.6
}

# --- what a row checks ------------------------------------------------------------------

shot_counts() {
  timeout 10 import -window root -depth 8 "ppm:$work/shot.ppm" &&
    "$compare" "$work/desktop.ppm" "$work/shot.ppm"
}

# Looks at the screen until the count FIELD (figures or black) reaches MIN, for up to MS; the
# figures walk in from where the scene puts them, so the first frames may show few.
screen_reaches() {
  local field=$1 min=$2 deadline=$(($(now_ms) + $3)) counts value
  while :; do
    counts=$(shot_counts) || { fail "no screenshot"; return 1; }
    value=${counts#*$field=}
    value=${value%% *}
    [ "$value" -lt "$min" ] || return 0
    [ "$(now_ms)" -lt $deadline ] || break
    sleep 0.1
  done
  fail "too few $field pixels ($counts); top window $("$rival" top);" \
    "saver's messages: $(tr '\n' ' ' <"$work/saver.err")"
  return 1
}

# Figures (neither the desktop nor black) drawn over the desktop.
expect_figures() { screen_reaches figures 300 2000; }

# Most of the screen still the desktop picture: what the saver shows after it put its window
# up again or resized it is the composed screen, not a blank or stale surface.
expect_desktop() { screen_reaches same 393216 2000; }

# Black where the desktop was: the silhouettes the figures leave.
expect_silhouettes() { screen_reaches black 1000 3000; }

expect_running() {
  sleep 0.5
  kill -0 "$saver_pid" 2>/dev/null || fail "the saver ended"
}

# Ends within half a second of the row's action (started at $acted) with exit code 0.
expect_ends() { expect_exit "$saver_pid" 0 500 "$acted" "the input" && saver_pid=; }

# The saver started while another client held the keyboard: it said so, and it took the grab
# at its next check after the other let go.
expect_grab_late() {
  local deadline=$(($(now_ms) + 1500))
  until grep -q 'another client holds the keyboard; retrying' "$work/saver.err"; do
    if [ "$(now_ms)" -ge $deadline ]; then
      fail "no word on standard error of the grab it could not take"
      break
    fi
    sleep 0.05
  done
  wait "$holder"
  sleep 0.7
  expect_grab_refused
  expect_running
}

# Another client's override-redirect window, mapped on top, is covered again within 300 ms.
expect_raised() {
  local answer
  answer=$("$rival" map-over)
  [ "$answer" = covered ] || fail "a window mapped over the cover stayed on top ($answer)"
}

# Another client reparents the cover into a small window of its own: it is back on the root
# within 300 ms.
expect_returned() {
  local answer
  answer=$("$rival" adopt "$cover")
  [ "$answer" = returned ] || fail "the cover stayed inside another client's window ($answer)"
}

expect_grab_refused() {
  local answer
  answer=$("$rival" grab)
  [ "$answer" = already-grabbed ] || fail "another client got the keyboard grab ($answer)"
}

# The cover (the saver's window, found again by its name) is the topmost window,
# override-redirect, and exactly as large as the root.
root_size() { xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

expect_on_top() {
  local size
  size=$(root_size)
  cover=$("$rival" named KAVRIN)
  local top
  top=$("$rival" top)
  [ "$top" = "$(printf '0x%x' "$cover") override=1 ${size}+0+0" ] ||
    fail "the top window is '$top', not the cover over the ${size} root"
}

# One of the program's sounds, sample for sample, in SDL's disk audio capture.
expect_sound() {
  stop_saver
  "$sound_match" "$audio" "${sounds[@]}" >/dev/null ||
    fail "none of the program's sounds is in the disk audio capture"
}

# The scene is seeded from the clock, so when its first cue plays differs from run to run; every
# routine plays one within its first cycle (about five seconds), so the capture is looked at
# until one of the sounds is in it, eight seconds at most.
await_sound() {
  local tries=0
  until "$sound_match" "$audio" "${sounds[@]}" >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -lt 16 ] || return 0
    sleep 0.5
  done
}

# --- the table --------------------------------------------------------------------------

# The row's "before" runs ahead of the saver's start (a rival holding the grab).
hold_grab() {
  "$rival" hold 1500 >/dev/null &
  holder=$!
  sleep 0.1
}

# name        | before    | action                                   | checks
rows=(
  "draws        | :         | :                                        | figures desktop on_top"
  "silhouettes  | :         | :                                        | silhouettes figures"
  "small-move   | :         | move 2                                   | running"
  "long-move    | :         | move 10                                  | ends"
  "key          | :         | xdotool key a                            | ends"
  "click        | :         | xdotool click 1                          | ends"
  "wheel        | :         | xdotool click 4 click 5 click 4          | running"
  "grab-held    | :         | :                                        | grab_refused running"
  "sent-input   | :         | \"\$rival\" send-input \"\$cover\" >/dev/null | running"
  "window-over  | :         | :                                        | raised on_top grab_refused"
  "unmapped     | :         | xdotool windowunmap \"\$cover\"; sleep 0.3 | on_top grab_refused desktop"
  "reparented   | :         | :                                        | returned on_top grab_refused desktop"
  "destroyed    | :         | xdotool windowclose \"\$cover\"; sleep 0.3 | on_top grab_refused desktop"
  "root-shrinks | :         | resize_root 800x600                      | on_top"
  "root-grows   | :         | resize_root 800x600; resize_root 1024x768 | on_top desktop figures"
  "sigterm      | :         | kill -TERM \"\$saver_pid\"                 | ends"
  "sound        | :         | await_sound                              | sound"
  "contested    | hold_grab | :                                        | grab_late"
)

run_table() {
  local row
  for row in "${rows[@]}"; do
    IFS='|' read -r row_name before action checks <<<"$row"
    row_name=$(echo $row_name)
    [[ $row_name =~ ^(${KAVRIN_DISPLAY_ROWS:-.*})$ ]] || continue
    echo "  [$mode] $row_name"
    before=$(echo $before)
    eval "$before"
    start_saver "${before#:}" || { stop_saver; continue; }
    acted=$(now_ms)
    eval "$action"
    local check
    for check in $checks; do "expect_$check"; done
    stop_saver
    [ "$(root_size)" = 1024x768 ] || xrandr --output "$output" --mode 1024x768
  done
}

started=$(now_ms)
for mode in bare openbox; do
  start_server
  [ $mode = openbox ] && start_window_manager
  row_name=desktop
  counts=$(shot_counts)
  [ "${counts%% *}" = figures=0 ] || fail "the root does not show the known picture: $counts"
  run_table
  stop_server
done

mode=bare
row_name=server-killed
echo "  [$mode] $row_name"
start_server
if start_saver; then
  kill -KILL "$xvfb_pid"
  expect_exit "$saver_pid" any 1000 "$(now_ms)" "the X server was killed" && saver_pid=
fi
xvfb_pid=

# The configuration dialog in windows of its own, on servers of its own.
"$here/config_window.sh" "$build" || failures=$((failures + 1))

sorted=$(printf '%s\n' "${grab_times[@]}" | sort -n)
median=$(echo "$sorted" | sed -n "$(((${#grab_times[@]} + 1) / 2))p")
echo "start to cover grabbed (ms, as another client sees it):" \
  "min $(echo "$sorted" | head -n1), median $median, max $(echo "$sorted" | tail -n1)"
echo "display tier: $failures failures in $((($(now_ms) - started) / 1000)) s"
[ $failures -eq 0 ]
