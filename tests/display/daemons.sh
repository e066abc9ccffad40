#!/usr/bin/env bash
# The daemon tier: the real `kavrin` started the ways the Linux idle daemons and lockers start
# it, each on an Xvfb server of its own showing a known desktop picture: xscreensaver running
# it as a hack in its window (fighters over the desktop it saved, a resize of that window
# followed, also of one side alone, -deactivate ending it), a window of another client given with --window-id
# (fighters inside, nothing outside touched, no grab and no password prompt for any input even
# with protection on, SIGTERM just after a resize still ending it, the window's end ending it),
# hosted savers silent unless given --sound and ended by SIGUSR1, `kavrin -root` on the bare
# root over the desktop it showed and the desktop back when SIGTERM ends it (also with a desktop
# program drawing on the root), XSecureLock running
# it as its saver module (fighters on the screen, the locker's end ending it), xautolock's
# -locknow starting `kavrin /s` (the cover up and grabbed, -unlocknow ending it), and the
# sleep-delay descriptor of xss-lock -l closed only once the cover holds both grabs (also with
# the configuration dialog open beside it), while a variable that names no open descriptor is
# left alone.
#   tests/display/daemons.sh [BUILD_DIR]   (default: build)
# KAVRIN_DAEMON_ROWS, an extended regular expression, runs only the sections whose names match.
#
# The daemons refuse to run as root (xscreensaver never starts a hack as root), so when this
# runs as root (as CI does) they, and the kavrin they start, run as nobody, with a HOME of
# their own; the binaries are copied where that user can reach them.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
tier="daemon tier"
source "$here/server.sh"
built_kavrin=$(kavrin_executable "$build")
built_help=$(kavrin_help_file "$build")
built_rival=$build/tests/display/kavrin_rival
compare=$build/tests/display/kavrin_screen_compare
encoded_password=$build/tests/display/kavrin_encoded_password
sound_match=$build/tests/display/kavrin_sound_match
sounds=("$build"/resources/assets/SOUND*.wav)

require_tools Xvfb xdotool import convert display xprop xwininfo pgrep xscreensaver \
  xscreensaver-command xsecurelock xautolock
require_built "$built_kavrin" "$built_help" "$built_rival" "$compare" "$sound_match" \
  "$encoded_password" "${sounds[0]}"

make_work
chmod 0755 "$work"
started=()

# --- the user the daemons run as ---------------------------------------------------------

bin=$work/bin
home=$work/home
mkdir -p "$bin" "$home/runtime" "$home/config"
chmod 0700 "$home/runtime"
cp "$built_kavrin" "$built_help" "$built_rival" "$bin/"
kavrin=$bin/${built_kavrin##*/}
rival=$bin/${built_rival##*/}
printf '#!/bin/sh\nexec "%s" "$@"\n' "$kavrin" >"$bin/saver_kavrin"
# XSecureLock's prompt, which no row asks for: it accepts nothing.
printf '#!/bin/sh\nexit 1\n' >"$bin/auth_refuse"
chmod 0755 "$bin" "$bin"/*
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chown -R nobody:nogroup "$home"
fi
# The command prefix of everything the daemons' user runs, in a clean environment; NAME=VALUE
# words after it add to that environment.
user=("${as_user[@]}" env -i -C "$home" HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin
  XDG_RUNTIME_DIR="$home/runtime" XDG_CONFIG_HOME="$home/config" SDL_VIDEODRIVER=x11
  SDL_AUDIODRIVER=dummy)

# --- processes ---------------------------------------------------------------------------

# Starts a daemon as the daemons' user, its output in $work/NAME.log; sets daemon_pid.
start_daemon() {
  local name=$1
  shift
  "${user[@]}" DISPLAY="$DISPLAY" "$@" >"$work/$name.log" 2>&1 &
  daemon_pid=$!
  started+=("$daemon_pid")
}

# Everything of this run: the daemons with what they started, then any process still running
# one of the copied programs.
stop_started() {
  local pid
  for pid in "${started[@]}"; do stop_tree "$pid"; done
  started=()
  for pid in $(pgrep -f -- "^$bin/"); do kill -KILL "$pid" 2>/dev/null; done
  return 0
}
at_exit() { stop_started; }

row_label() { echo "$section/$check"; }

# The saver the daemon started, by the copied program's path; waits up to MS for it.
find_kavrin() {
  local deadline=$(($(now_ms) + $1))
  saver=
  until saver=$(pgrep -f -- "^$kavrin( |\$)" | head -n1) && [ -n "$saver" ]; do
    [ "$(now_ms)" -lt $deadline ] || { fail "no kavrin started ($(log_tail))"; return 1; }
    sleep 0.05
  done
}

log_tail() { tail -n3 "$work"/*.log 2>/dev/null | tr '\n' ' '; }

# Waits up to MS (from $acted) for PID to end; says how long it took.
expect_gone() {
  local pid=$1 ms=$2 what=$3
  while alive "$pid" && [ $(($(now_ms) - acted)) -lt "$ms" ]; do sleep 0.01; done
  if alive "$pid"; then
    fail "still running $ms ms after $what"
    return 1
  fi
  echo "     ended $(($(now_ms) - acted)) ms after $what"
}

saver_window() { tr '\0' '\n' <"/proc/$1/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p'; }

# --- the screen ----------------------------------------------------------------------------

# The display tier's desktop, without black, so that black in a screenshot can only be the
# saver's.
convert -size 1024x768 pattern:checkerboard -fill '#3070a0' -colorize 50 -depth 8 \
  "ppm:$work/desktop.ppm" || give_up "cannot make the desktop picture"

start_server() {
  start_xvfb
  display -window root "$work/desktop.ppm"
}

shoot() { timeout 10 import -window root -depth 8 "ppm:$work/$1.ppm"; }

# region_counts PICTURE SHOT [WxH+X+Y]: screen_compare's counts, over the region only when
# one is given.
region_counts() {
  local picture=$work/$1.ppm shot=$work/$2.ppm
  if [ -n "${3:-}" ]; then
    convert "$picture" -crop "$3" +repage "ppm:$work/crop-a.ppm" &&
      convert "$shot" -crop "$3" +repage "ppm:$work/crop-b.ppm" || return 1
    picture=$work/crop-a.ppm shot=$work/crop-b.ppm
  fi
  "$compare" "$picture" "$shot"
}

field() {
  local value=${1#*$2=}
  echo "${value%% *}"
}

area() {
  local size=${1%%+*}
  echo $((${size%x*} * ${size#*x}))
}

# screen_reaches FIELD MIN MS [REGION]: screenshots until FIELD (figures, black or same, against
# the desktop picture) reaches MIN in REGION, for up to MS.
screen_reaches() {
  local name=$1 min=$2 deadline=$(($(now_ms) + $3)) region=${4:-} counts
  while :; do
    shoot shot || { fail "no screenshot"; return 1; }
    counts=$(region_counts desktop shot "$region") || { fail "cannot compare"; return 1; }
    [ "$(field "$counts" "$name")" -lt "$min" ] || return 0
    [ "$(now_ms)" -lt $deadline ] || break
    sleep 0.1
  done
  fail "too few $name pixels${region:+ in $region} ($counts)"
  return 1
}

# Fighters over the desktop, not over a black or blank screen: they are there, and at least
# half of REGION (the whole screen by default) still shows the desktop picture.
expect_fighters_over_desktop() {
  local region=${1:-1024x768+0+0}
  screen_reaches figures 300 3000 "$region" &&
    screen_reaches same $(($(area "$region") / 2)) 1000 "$region"
}

# Silhouettes: 1000 black pixels more in REGION than on the first screenshot, within 5 s (the
# picture a saver shows of its own may have black of its own).
expect_silhouettes() {
  local region=${1:-}
  shoot shot || { fail "no screenshot"; return 1; }
  local first
  first=$(field "$(region_counts desktop shot "$region")" black)
  screen_reaches black $((first + 1000)) 5000 "$region"
}

# The figures move: within 3 s, two screenshots 300 ms apart differ in REGION (the figures
# walk in from where the scene puts them, so the first may show the picture alone).
expect_moving() {
  local region=${1:-} counts deadline=$(($(now_ms) + 3000))
  while :; do
    shoot before && sleep 0.3 && shoot after || { fail "no screenshot"; return 1; }
    counts=$(region_counts before after "$region")
    [ $(($(field "$counts" figures) + $(field "$counts" black))) -lt 100 ] || return 0
    [ "$(now_ms)" -lt $deadline ] || break
  done
  fail "the picture${region:+ in $region} stands still ($counts between two screenshots)"
  return 1
}

# --- xscreensaver --------------------------------------------------------------------------

xscreensaver_command() { timeout 5 "${user[@]}" DISPLAY="$DISPLAY" xscreensaver-command "$@"; }

section_xscreensaver() {
  cat >"$home/.xscreensaver" <<EOF
timeout: 0:01:00
cycle: 0:00:00
lockTimeout: 0:00:00
lock: False
fade: False
unfade: False
splash: False
dpmsEnabled: False
mode: one
selected: 0
programs: $kavrin -root \n
EOF
  [ -z "${as_user[*]}" ] || chown nobody:nogroup "$home/.xscreensaver"
  check=start
  start_daemon xscreensaver xscreensaver -no-splash -verbose
  local deadline=$(($(now_ms) + 5000))
  until xscreensaver_command -time >/dev/null 2>&1; do
    [ "$(now_ms)" -lt $deadline ] || { fail "xscreensaver did not start ($(log_tail))"; return; }
    sleep 0.1
  done

  check=activate
  echo "  [$section] $check"
  xscreensaver_command -activate >/dev/null
  find_kavrin 3000 || return
  local window
  window=$(saver_window "$saver")
  [ -n "$window" ] || { fail "kavrin was not given XSCREENSAVER_WINDOW"; return; }
  expect_fighters_over_desktop && expect_silhouettes && expect_moving

  # Shrunk, the scene starts again inside the window; grown back, the area the window gained
  # shows the desktop and the fighters, not the window's black background.
  check=resize
  echo "  [$section] $check"
  xdotool windowsize "$window" 640 480
  sleep 0.5
  [ "$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')" = 640x480 ] ||
    fail "xscreensaver did not keep its window at 640x480"
  expect_fighters_over_desktop 640x480+0+0 && expect_moving 640x480+0+0
  xdotool windowsize "$window" 1024 768
  sleep 0.5
  screen_reaches same $((384 * 768 * 7 / 10)) 2000 384x768+640+0
  screen_reaches same $((640 * 288 * 7 / 10)) 2000 640x288+0+480
  [ "$(pgrep -f -- "^$kavrin( |\$)" | head -n1)" = "$saver" ] ||
    fail "the kavrin drawing now is not the one xscreensaver started"

  # One side at a time, after a shrink of both that the run followed: grown in height alone, and
  # then in width alone, the area the window gained shows the desktop and the fighters too.
  check=resize-one-side
  echo "  [$section] $check"
  xdotool windowsize "$window" 640 480
  sleep 0.5
  expect_fighters_over_desktop 640x480+0+0
  xdotool windowsize "$window" 640 768
  sleep 0.5
  screen_reaches same $((640 * 288 * 7 / 10)) 2000 640x288+0+480
  xdotool windowsize "$window" 1024 768
  sleep 0.5
  screen_reaches same $((384 * 768 * 7 / 10)) 2000 384x768+640+0

  check=deactivate
  echo "  [$section] $check"
  acted=$(now_ms)
  xscreensaver_command -deactivate >/dev/null
  expect_gone "$saver" 1000 "xscreensaver-command -deactivate"
  xscreensaver_command -exit >/dev/null
}

# --- a window of another client ------------------------------------------------------------

# open_window NAME X Y W H: the test's window, which lives while this script holds the write
# end of its standard input; sets window (its id) and hold (that descriptor).
open_window() {
  local name=$1
  shift
  mkfifo "$work/$name.in"
  "$rival" window "$@" <"$work/$name.in" >"$work/$name.id" &
  started+=("$!")
  exec {hold}>"$work/$name.in"
  local deadline=$(($(now_ms) + 3000))
  until [ -s "$work/$name.id" ]; do
    [ "$(now_ms)" -lt $deadline ] || { fail "the test's window did not appear"; exec {hold}>&-; return 1; }
    sleep 0.05
  done
  window=$(cat "$work/$name.id")
}

# How many pixels of the dialogs' grey face REGION of the last screenshot holds.
dialog_grey() {
  convert "$work/shot.ppm" -crop "$1" +repage -depth 8 txt:- | grep -c '#C0C0C0'
}

section_window_id() {
  local region=480x360+200+150 window hold
  # With protection on: a hosted run must still take no input and never ask for the password.
  mkdir -p "$home/config/kavrin"
  printf '[ScreenSaver.KAVRIN]\nPWProtected=1\n\n[ScreenSaver]\nPassword=%s\n' \
    "$("$encoded_password" secret)" >"$home/config/kavrin/control.ini"
  [ -z "${as_user[*]}" ] || chown -R nobody:nogroup "$home/config"
  check=draws
  echo "  [$section] $check"
  open_window window 200 150 480 360 || return
  "${user[@]}" DISPLAY="$DISPLAY" "$kavrin" --window-id "$window" >"$work/kavrin.log" 2>&1 {hold}>&- &
  local pid=$!
  started+=("$pid")
  expect_moving "$region" && expect_silhouettes "$region"

  # No grab held, and a key, clicks and a long move over the window change nothing: the saver
  # runs on, with no password prompt over it.
  check=no-input
  echo "  [$section] $check"
  local answer grey_before
  answer=$("$rival" grab) || fail "a hosted saver holds the keyboard ($answer)"
  shoot shot
  grey_before=$(dialog_grey "$region")
  xdotool mousemove 300 250 sleep 0.1 mousemove 500 400 click 1 sleep 0.1 key a Return
  sleep 1
  alive "$pid" || fail "input ended the hosted saver"
  shoot shot
  [ $(($(dialog_grey "$region") - grey_before)) -lt 2000 ] ||
    fail "a dialog came up in the window after input ($(dialog_grey "$region") grey pixels)"
  # Outside the window the screen is the desktop picture, now and a second later.
  local shot counts inside
  for shot in 1 2; do
    shoot shot
    counts=$(region_counts desktop shot)
    inside=$(region_counts desktop shot "$region")
    [ $(($(field "$counts" same) - $(field "$inside" same))) -eq $((1024 * 768 - $(area $region))) ] ||
      fail "outside the window the screen changed: $counts on the screen, $inside inside the window"
    sleep 1
  done

  # A resize ends the run to start the scene again; SIGTERM at that moment must still end
  # kavrin, not be lost in the new run.
  check=resize-then-sigterm
  echo "  [$section] $check"
  local attempt resized
  for attempt in 0 1 2 3; do
    "${user[@]}" DISPLAY="$DISPLAY" "$kavrin" --window-id "$window" >"$work/resized.log" 2>&1 {hold}>&- &
    resized=$!
    started+=("$resized")
    sleep 0.8
    xdotool windowsize "$window" $((400 + attempt % 2 * 80)) $((300 + attempt % 2 * 60))
    sleep "0.0$((attempt * 3))"
    acted=$(now_ms)
    kill -TERM "$resized"
    expect_gone "$resized" 1000 "SIGTERM $((attempt * 30)) ms after a resize" || break
  done

  # The window's owner goes and the window with it: kavrin ends with exit code 1.
  check=window-gone
  echo "  [$section] $check"
  acted=$(now_ms)
  exec {hold}>&-
  expect_exit "$pid" 1 1000 "$acted" "its window went"
}

# --- sound in hosted mode -----------------------------------------------------------------

# Two hosted savers side by side, each with SDL's disk audio capture of its own: the one given
# --sound plays the program's sounds (its first cue comes within the scene's first cycle, about
# five seconds), the other stays silent all that time and never opens the audio device.
section_hosted_sound() {
  local window hold quiet_hold quiet loud
  check=sound-only-when-asked
  echo "  [$section] $check"
  open_window quiet 0 0 400 300 || return
  quiet_hold=$hold
  "${user[@]}" DISPLAY="$DISPLAY" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$home/quiet.raw" \
    "$kavrin" --window-id "$window" >"$work/quiet.log" 2>&1 {hold}>&- &
  quiet=$!
  started+=("$quiet")
  open_window loud 500 0 400 300 || return
  "${user[@]}" DISPLAY="$DISPLAY" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$home/loud.raw" \
    "$kavrin" --window-id "$window" --sound >"$work/loud.log" 2>&1 {hold}>&- {quiet_hold}>&- &
  loud=$!
  started+=("$loud")
  local tries=0
  until "$sound_match" "$home/loud.raw" "${sounds[@]}" >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -lt 20 ] || { fail "with --sound none of the program's sounds played in 10 s"; break; }
    sleep 0.5
  done
  [ ! -e "$home/quiet.raw" ] || fail "without --sound the saver opened the audio device"
  alive "$quiet" && expect_moving 400x300+0+0 || fail "the silent saver is not running"

  # XSecureLock's SIGUSR1 ends a hosted saver the normal way.
  check=sigusr1
  echo "  [$section] $check"
  local pid
  for pid in $quiet $loud; do
    kill -USR1 "$pid"
    expect_exit "$pid" 0 1000 "$(now_ms)" SIGUSR1
  done
  exec {hold}>&- {quiet_hold}>&-
}

# --- the root window ----------------------------------------------------------------------

# `kavrin -root` with no daemon: it draws on the root itself, over the desktop the root showed
# when it started, and grabs nothing.
section_root() {
  check=over-the-desktop
  echo "  [$section] $check"
  "${user[@]}" DISPLAY="$DISPLAY" "$kavrin" -root >"$work/kavrin.log" 2>&1 &
  local pid=$!
  started+=("$pid")
  expect_fighters_over_desktop && expect_silhouettes
  local answer
  answer=$("$rival" grab) || fail "kavrin -root holds the keyboard ($answer)"
  stop_on_the_root "$pid"
}

# stop_on_the_root PID: SIGTERM ends `kavrin -root` with 0, and within a second the root shows
# the desktop again, pixel for pixel: no last frame left over it.
stop_on_the_root() {
  check=sigterm
  echo "  [$section] $check"
  kill -TERM "$1"
  expect_exit "$1" 0 1000 "$(now_ms)" SIGTERM || return
  check=root-restored
  echo "  [$section] $check"
  local counts="" deadline=$(($(now_ms) + 1000))
  local desktop="figures=0 black=0 same=$(area 1024x768+0+0)"
  until shoot after && counts=$(region_counts desktop after) && [ "$counts" = "$desktop" ]; do
    [ "$(now_ms)" -lt $deadline ] || {
      fail "after SIGTERM the root is not the desktop it showed: ${counts:-no screenshot}"
      return 1
    }
  done
}

# The same with a desktop program that draws the desktop on the root over a magenta background
# of the root's own, and again wherever the root is exposed.
section_root_under_a_desktop() {
  check=desktop-program
  echo "  [$section] $check"
  mkfifo "$work/desktop.in"
  "$rival" draw-root "$work/desktop.ppm" ff00ff <"$work/desktop.in" >"$work/desktop.out" &
  started+=("$!")
  exec {hold}>"$work/desktop.in"
  local deadline=$(($(now_ms) + 3000))
  until grep -q drawing "$work/desktop.out" 2>/dev/null; do
    [ "$(now_ms)" -lt $deadline ] || { fail "the desktop program did not draw"; exec {hold}>&-; return 1; }
    sleep 0.05
  done
  check=over-the-desktop
  echo "  [$section] $check"
  "${user[@]}" DISPLAY="$DISPLAY" "$kavrin" -root >"$work/kavrin.log" 2>&1 {hold}>&- &
  local pid=$!
  started+=("$pid")
  expect_fighters_over_desktop
  stop_on_the_root "$pid"
  exec {hold}>&-
}

# --- XSecureLock ---------------------------------------------------------------------------

section_xsecurelock() {
  check=draws
  echo "  [$section] $check"
  start_daemon xsecurelock XSECURELOCK_SAVER="$bin/saver_kavrin" \
    XSECURELOCK_AUTH="$bin/auth_refuse" xsecurelock
  local locker=$daemon_pid
  find_kavrin 3000 || return
  local window
  window=$(saver_window "$saver")
  [[ $window =~ ^[0-9]+$ ]] || fail "XSCREENSAVER_WINDOW is '$window', not a decimal id"
  expect_moving && expect_silhouettes

  # SIGTERM ends XSecureLock, which ends its saver's process group.
  check=ends
  echo "  [$section] $check"
  acted=$(now_ms)
  kill -TERM "$locker"
  expect_gone "$saver" 1000 "SIGTERM to xsecurelock"
}

# --- xautolock -----------------------------------------------------------------------------

xautolock_command() { timeout 5 "${user[@]}" DISPLAY="$DISPLAY" xautolock "$@"; }

section_xautolock() {
  check=locknow
  echo "  [$section] $check"
  start_daemon xautolock xautolock -time 1 -locker "exec $kavrin /s"
  local deadline=$(($(now_ms) + 5000))
  until xprop -root XAUTOLOCK_SEMAPHORE_PID 2>/dev/null | grep -q '= '; do
    [ "$(now_ms)" -lt $deadline ] || { fail "xautolock did not start ($(log_tail))"; return; }
    sleep 0.1
  done
  "$rival" grab >/dev/null || { fail "another client holds the keyboard"; return; }
  acted=$(now_ms)
  xautolock_command -locknow
  local answer
  answer=$("$rival" wait-grabbed 5000)
  case $answer in
    already-grabbed*) echo "     the cover took the keyboard grab $(($(now_ms) - acted)) ms after -locknow" ;;
    *) fail "the cover never took the keyboard grab ($answer; $(log_tail))"; return ;;
  esac
  find_kavrin 1000 || return
  local cover top
  cover=$("$rival" named KAVRIN)
  top=$("$rival" top)
  [ -n "$cover" ] && [ "$top" = "$(printf '0x%x' "$cover") override=1 1024x768+0+0" ] ||
    fail "the top window is '$top', not the cover over the root"
  expect_fighters_over_desktop

  # xautolock acts on it at its next check, once a second, and then sends the locker SIGTERM;
  # its own command takes a moment to reach it, more on a busy machine.
  check=unlocknow
  echo "  [$section] $check"
  acted=$(now_ms)
  xautolock_command -unlocknow
  expect_gone "$saver" 3000 "xautolock -unlocknow"
  xautolock_command -exit
}

# --- the sleep-delay descriptor ------------------------------------------------------------

# Runs `kavrin /s` under the harness with a pipe as XSS_SLEEP_LOCK_FD: the pipe's end must come
# within a second, with both grabs held and the cover on top at that moment. Then SIGTERM ends
# it. Sets result to the harness's line.
expect_sleep_lock_after_grab() {
  "$rival" grab >/dev/null || { fail "another client holds the keyboard"; return 1; }
  "${user[@]}" DISPLAY="$DISPLAY" "$rival" sleep-lock 3000 "$kavrin" /s >"$work/sleep-lock.out" \
    2>"$work/sleep-lock.log" &
  local harness=$!
  started+=("$harness")
  local deadline=$(($(now_ms) + 4000))
  until result=$(head -n1 "$work/sleep-lock.out") && [ -n "$result" ]; do
    [ "$(now_ms)" -lt $deadline ] || { fail "no answer from the harness"; return 1; }
    sleep 0.05
  done
  echo "     $result"
  local eof pid
  eof=$(field "$result" eof)
  if [ "$eof" -lt 0 ] || [ "$eof" -gt 1000 ]; then
    fail "the descriptor was not closed within a second ($result)"
  elif [[ $result != *"keyboard=held pointer=held top=covered"* ]]; then
    fail "closed before the cover was up and grabbed ($result)"
  fi
  pid=$(field "$result" pid)
  acted=$(now_ms)
  kill -TERM "$pid"
  expect_gone "$pid" 1000 SIGTERM || kill -KILL "$pid"
  wait "$harness"
}

section_sleep_lock() {
  local result
  check=closed-after-grab
  echo "  [$section] $check"
  expect_sleep_lock_after_grab

  # The configuration dialog open beside it is no running saver: /s still locks.
  check=beside-configuration
  echo "  [$section] $check"
  "${user[@]}" DISPLAY="$DISPLAY" "$kavrin" /c >"$work/configuration.log" 2>&1 &
  local dialog=$! deadline=$(($(now_ms) + 3000))
  started+=("$dialog")
  until xdotool search --name '^ORVELLA TM ORIGINAL SCREEN SAVER$' >/dev/null 2>&1; do
    [ "$(now_ms)" -lt $deadline ] || { fail "the configuration dialog did not show"; break; }
    sleep 0.05
  done
  expect_sleep_lock_after_grab
  stop_pid "$dialog"
  # A protected run is a lock: SIGTERM stops it with 143, which no unlock gives.
  local expected=0
  grep -q '^PWProtected=1' "$home/config/kavrin/control.ini" 2>/dev/null && expected=143
  grep -q "^exit=$expected\$" "$work/sleep-lock.out" ||
    fail "SIGTERM ended it with $(tail -n1 "$work/sleep-lock.out"), not exit=$expected"

  # The variable naming a descriptor that is not open (a shell between the daemon and the
  # saver dropped it) names nothing of the saver's: it covers, keeps its grabs and runs on.
  check=stale-variable
  echo "  [$section] $check"
  "$rival" grab >/dev/null || { fail "another client holds the keyboard"; return; }
  "${user[@]}" DISPLAY="$DISPLAY" XSS_SLEEP_LOCK_FD=3 "$kavrin" /s >"$work/kavrin.log" 2>&1 3>&- &
  pid=$!
  started+=("$pid")
  local answer
  answer=$("$rival" wait-grabbed 2000)
  [[ $answer == already-grabbed* ]] || fail "the cover never took the keyboard grab ($answer)"
  sleep 1
  if ! alive "$pid"; then
    wait "$pid"
    fail "it ended with exit code $?: $(tr '\n' ' ' <"$work/kavrin.log")"
    return
  fi
  answer=$("$rival" grab)
  [ "$answer" = already-grabbed ] || fail "a second later another client got the grab ($answer)"
  acted=$(now_ms)
  kill -TERM "$pid"
  expect_gone "$pid" 1000 SIGTERM
}

# --- the sections --------------------------------------------------------------------------

started_at=$(now_ms)
for section in xscreensaver window-id hosted-sound root root-under-a-desktop xsecurelock xautolock sleep-lock; do
  [[ $section =~ ^(${KAVRIN_DAEMON_ROWS:-.*})$ ]] || continue
  section_started=$(now_ms)
  start_server
  check=desktop
  shoot shot && counts=$(region_counts desktop shot) && [ "${counts%% *}" = figures=0 ] ||
    fail "the root does not show the known picture: ${counts:-no screenshot}"
  "section_${section//-/_}"
  stop_started
  stop_server
  echo "     $section took $(($(now_ms) - section_started)) ms"
done
echo "daemon tier: $failures failures in $((($(now_ms) - started_at) / 1000)) s"
[ $failures -eq 0 ]
