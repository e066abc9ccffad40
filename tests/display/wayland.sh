#!/usr/bin/env bash
# The Wayland tier: the real `kavrin /s` given nothing but a Wayland session (WAYLAND_DISPLAY,
# XDG_RUNTIME_DIR, and a HOME that holds its settings), on headless sway compositors with two
# outputs of different sizes side by side, a known desktop colour, and a normal client (wev)
# that logs every key it receives. Keys come from wtype's virtual keyboard, screenshots of each
# output from grim. Each row gets a compositor of its own.
# - The system's sway (1.7 on Debian 12: layer shell, no ext-session-lock-v1): the overlay
#   covers both outputs with fighters and a key ends it with exit code 0, swayidle starts it
#   after its timeout, and with protection on it refuses with exit code 1, locking nothing.
# - sway 1.10 in a Debian 13 root that this script makes with debootstrap and keeps in a cache
#   outside the clone (those rows are skipped only where that cannot be done: not root, or no
#   Debian archive): protection on locks every output, also one added while locked (and holds
#   when it is unplugged again); a wrong password keeps the lock, the right one ends it with
#   exit code 0; after kill -9 of the saver the compositor keeps the outputs covered and no key
#   reaches the client, and a new `kavrin /s` takes the abandoned lock over; a second locker is
#   refused while the first holds the lock.
#   The compositor runs inside the root, as a user made there with the same ids as here; kavrin,
#   wev, wtype and grim run here and reach it through its runtime folder: the saver tested is
#   the one built here, against this system's libraries, and the root needs none of them.
#   tests/display/wayland.sh [BUILD_DIR]   (default: build)
# KAVRIN_WAYLAND_ROWS, an extended regular expression, runs only the rows whose names match
# (names like sway-1.7/overlay and sway-1.10/lock).
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
tier="wayland tier"
source "$here/server.sh"
built_kavrin=$(kavrin_executable "$build")
built_help=$(kavrin_help_file "$build")
encoded_password=$build/tests/display/kavrin_encoded_password

require_tools sway swaymsg swaybg swayidle grim wtype wev stdbuf convert compare setpriv
require_built "$built_kavrin" "$built_help" "$encoded_password"

password=Kavrin20
wrong=Wrongpw7
desktop=3070a0 # the desktop as every compositor starts
live=12fe34    # the desktop's colour once the saver runs: on an output it would be the desktop

work=$(mktemp -d)
chmod 0755 "$work"
started=()
passed=0
failed=0
skipped=0

# --- the user the compositors and their clients run as ------------------------------------

# A session belongs to one user, not root (CI runs as root): everything of a session runs as
# kavrin-wl, a system user made here where it is missing.
account="kavrin-wl"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  id -u "$account" >/dev/null 2>&1 ||
    useradd --system --user-group --no-create-home --home-dir /nonexistent \
      --shell /usr/sbin/nologin "$account" || give_up "cannot create the user $account"
  uid=$(id -u "$account")
  gid=$(id -g "$account")
  as_user=(setpriv --reuid="$uid" --regid="$gid" --clear-groups)
else
  uid=$(id -u)
  gid=$(id -g)
fi

bin=$work/bin
home=$work/home
mkdir -p "$bin" "$home/.config/kavrin"
cp "$built_kavrin" "$built_help" "$bin/"
kavrin=$bin/${built_kavrin##*/}
chmod -R a+rX "$bin"
chown -R "$uid:$gid" "$home"
control=$home/.config/kavrin/control.ini

# control.ini with protection on or off, and the password's stored form.
store_settings() {
  local entry flag=0
  entry=$("$encoded_password" "$password") || give_up "cannot encode the password"
  [ "$1" = on ] && flag=1
  printf '[ScreenSaver.KAVRIN]\nPWProtected=%s\n\n[ScreenSaver]\nPassword=%s\n' "$flag" \
    "$entry" >"$control"
  chown "$uid:$gid" "$control"
  chmod 0600 "$control"
}

# --- processes -----------------------------------------------------------------------------

# Everything this script started, with what that started in turn.
stop_started() {
  local pid
  for pid in "${started[@]}"; do stop_tree "$pid"; done
  started=()
}

cleanup() {
  stop_row
  rm -rf "$work"
}
trap cleanup EXIT

row_label() { echo "$row_name"; }

# --- the compositor ------------------------------------------------------------------------

# The compositor that runs: its files (config, log, runtime folder) in $base; its sockets as
# the clients here reach them.
base=$work/sway
runtime=
display=
swaysock=
sway_pid=
sway_log=
# Set by the Debian 13 root's rows: the root, where the compositor sees $base as $root_base.
in_root=
root_base=/run/kavrin-test

# Headless outputs, rendered by the CPU (wlroots picks pixman by itself without a DRM device; a
# machine with a GPU then renders the same).
sway_env=(WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=2 WLR_RENDERER=pixman)

# The outputs each row starts with, and the one `create_output` adds: over the lower parts of
# both and reaching below them, so that the screen's box grows, and the saver has a part of its
# copy of the desktop to show there at once.
expected_layout="HEADLESS-1 800x600 0,0 HEADLESS-2 640x480 800,0"
added_layout="HEADLESS-3 720x400 400,300"

write_config() {
  cat >"$base/config" <<EOF
xwayland disable
default_border none
focus_follows_mouse no
output HEADLESS-1 resolution 800x600 position 0 0 bg #$desktop solid_color
output HEADLESS-2 resolution 640x480 position 800 0 bg #$desktop solid_color
output HEADLESS-3 resolution 720x400 position 400 300 bg #$desktop solid_color
for_window [app_id="wev"] floating enable, resize set width 240 px height 160 px, move position 20 px 20 px
EOF
}

# The prefix of a command run as the session's user, with the session's variables only; set
# once the compositor's sockets are there. An array, not a function, so that a process started
# in the background is the command itself, not a shell around it.
in_session=()
session() { "${in_session[@]}" "$@"; }

ipc() { session timeout 5 swaymsg "$@"; }

# The outputs as "NAME WxH X,Y ...", in name order.
layout() {
  ipc -p -t get_outputs | awk '/^Output / {name = $2} /Current mode:/ {mode = $3}
    /Position:/ {print name, mode, $2}' | sort | tr '\n' ' ' | sed 's/ $//'
}

output_names() { layout | awk '{for (i = 1; i <= NF; i += 3) print $i}'; }

# start_sway: sway in $base, here or (when $in_root is set) inside the Debian 13 root.
start_sway() {
  mkdir -m 0700 "$base/runtime"
  chown "$uid:$gid" "$base/runtime"
  write_config
  if [ -n "$in_root" ]; then
    # A mount namespace of its own: this system's /proc, /dev and /dev/shm bound into the root,
    # and $base as the root's /run/kavrin-test, for the compositor alone and gone with its last
    # process, whatever ends this script. The clients here reach its sockets in $base.
    unshare --mount --propagation private -- bash -c '
      for dir in proc dev dev/shm; do mount --bind "/$dir" "$1/$dir" || exit 1; done
      mount --bind "$2" "$1$3" || exit 1
      shift 3
      exec chroot "$@"' _ "$in_root" "$base" "$root_base" --userspec="$account:$account" \
      "$in_root" env -i HOME="$root_base" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$root_base/runtime" \
      "${sway_env[@]}" sway -V -c "$root_base/config" >"$sway_log" 2>&1 &
  else
    "${as_user[@]}" env -i HOME="$base" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$base/runtime" \
      "${sway_env[@]}" sway -V -c "$base/config" >"$sway_log" 2>&1 &
  fi
  sway_pid=$!
  started+=("$sway_pid")
  runtime=$base/runtime
  local deadline=$(($(now_ms) + 5000)) socket
  display=
  swaysock=
  until [ -n "$display" ] && [ -n "$swaysock" ]; do
    for socket in "$runtime"/wayland-* "$runtime"/sway-ipc.*.sock; do
      [ -S "$socket" ] || continue
      case $socket in
        */wayland-*) display=${socket##*/} ;;
        *) swaysock=$socket ;;
      esac
    done
    [ "$(now_ms)" -lt $deadline ] || { fail "sway made no sockets: $(tail -n3 "$sway_log")"; return 1; }
    alive "$sway_pid" || { fail "sway ended: $(tail -n3 "$sway_log")"; return 1; }
    sleep 0.05
  done
  in_session=("${as_user[@]}" env -i HOME="$home" PATH="$bin:/usr/bin:/bin"
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$display" SWAYSOCK="$swaysock")
}

# shoot OUTPUT FILE: a screenshot of one output.
shoot() { session timeout 10 grim -o "$1" - >"$2" 2>>"$work/grim.log" && [ -s "$2" ]; }

colours() { convert "$1" -format %k info:; }
colour_at_origin() { convert "$1" -format '%[hex:p{0,0}]' info: | tr 'A-F' 'a-f' | cut -c1-6; }
pixels_of() {
  convert "$1" -fill black +opaque "#$2" -fill white -opaque "#$2" \
    -format '%[fx:round(mean*w*h)]' info:
}
differing() { compare -metric AE "$1" "$2" null: 2>&1 | awk '{printf "%d", $1}'; }

# Waits until OUTPUT shows the desktop colour on most of it, and keeps that screenshot as the
# output's desktop.
await_desktop() {
  local output=$1 deadline=$(($(now_ms) + 5000)) shot=$work/desktop-$1.png size
  while :; do
    if shoot "$output" "$shot"; then
      size=$(convert "$shot" -format '%[fx:w*h]' info:)
      [ "$(pixels_of "$shot" "$desktop")" -lt $((size * 8 / 10)) ] || return 0
    fi
    [ "$(now_ms)" -lt $deadline ] || break
    sleep 0.1
  done
  fail "$output does not show the desktop colour ($(tail -n1 "$work/grim.log"))"
  return 1
}

keys_seen() { grep -c 'wl_keyboard\] key:' "$work/wev.log"; }

# wtype's virtual keyboard is the seat's only keyboard, there only while wtype runs: its first
# key waits (-s) until the clients took the keymap.
type_keys() { session timeout 20 wtype "$@"; }

# The normal client of the session: wev's window, which has the keyboard focus, and a key
# typed now reaches it; keys_before is then what it has seen.
start_key_client() {
  "${in_session[@]}" stdbuf -oL wev >"$work/wev.log" 2>&1 &
  started+=("$!")
  local deadline=$(($(now_ms) + 5000))
  until ipc -r -t get_tree | grep -q '"app_id": "wev"'; do
    [ "$(now_ms)" -lt $deadline ] || { fail "wev mapped no window: $(tail -n2 "$work/wev.log")"; return 1; }
    sleep 0.1
  done
  type_keys -s 200 -k a
  deadline=$(($(now_ms) + 2000))
  until [ "$(keys_seen)" -gt 0 ]; do
    [ "$(now_ms)" -lt $deadline ] || { fail "a typed key does not reach wev"; return 1; }
    sleep 0.05
  done
  keys_before=$(keys_seen)
}

# A compositor with the expected outputs showing the desktop, and wev on it.
start_compositor() {
  sway_log=$base/sway.log
  : >"$work/grim.log"
  start_sway || return 1
  local deadline=$(($(now_ms) + 5000)) now
  until now=$(layout) && [ "$now" = "$expected_layout" ]; do
    [ "$(now_ms)" -lt $deadline ] || { fail "the outputs are '$now', not '$expected_layout'"; return 1; }
    sleep 0.1
  done
  start_key_client || return 1
  live_outputs=
  local output
  for output in $(output_names); do await_desktop "$output" || return 1; done
}

stop_compositor() {
  stop_started
  sway_pid=
}

# --- the saver -----------------------------------------------------------------------------

saver_pid=
idle_pid=
idle_status=

# What kavrin is given: the session's two variables and a HOME for its settings.
saver_env() { saver_vars=(HOME="$home" WAYLAND_DISPLAY="$display" XDG_RUNTIME_DIR="$runtime"); }

# launch_saver NAME: `kavrin /s` in the session, its output in $work/NAME.out and .err; sets
# launched.
launch_saver() {
  "${as_user[@]}" env -i "${saver_vars[@]}" "$kavrin" /s >"$work/$1.out" 2>"$work/$1.err" &
  launched=$!
  started+=("$launched")
}

saver_said() { cat "$work/$1.out" "$work/$1.err" | tr '\n' ' ' | cut -c1-300; }

stop_row() {
  stop_compositor
  saver_pid=
  idle_pid=
  idle_status=
}

# saver_ended CODE MS WHAT: the saver ends with exit code CODE within MS of $acted, when WHAT
# was done; started by swayidle, its code comes from the status file the command line writes.
saver_ended() {
  local code=$1 ms=$2 what=$3
  if [ -z "$idle_status" ]; then
    expect_exit "$saver_pid" "$code" "$ms" "$acted" "$what" || return 1
  else
    while [ ! -s "$idle_status" ] && [ $(($(now_ms) - acted)) -lt "$ms" ]; do sleep 0.01; done
    [ -s "$idle_status" ] || { fail "still running $ms ms after $what"; return 1; }
    exit_status=$(cat "$idle_status")
    echo "     ended $(($(now_ms) - acted)) ms after $what, exit code $exit_status"
    stop_tree "$idle_pid"
    [ "$exit_status" -eq "$code" ] || { fail "exit code $exit_status after $what, not $code"; return 1; }
  fi
  saver_pid=
}

# --- the steps of the rows -----------------------------------------------------------------

start_saver() {
  launch_saver saver
  saver_pid=$launched
}

# swayidle as a session runs it: after its 2 s timeout it starts `kavrin /s` through the shell,
# which then writes the saver's exit code.
idle_daemon() {
  idle_status=$home/idle.status
  acted=$(now_ms)
  "${as_user[@]}" env -i "${saver_vars[@]}" PATH="$bin:/usr/bin:/bin" \
    swayidle -w timeout 2 "kavrin /s; echo \$? >$idle_status" >"$work/swayidle.log" 2>&1 &
  idle_pid=$!
  started+=("$idle_pid")
  local deadline=$((acted + 6000)) pid
  saver_pid=
  until [ -n "$saver_pid" ]; do
    for pid in $(descendants "$idle_pid"); do
      [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = kavrin ] && saver_pid=$pid
    done
    [ "$(now_ms)" -lt $deadline ] || { fail "swayidle started no kavrin in 6 s ($(tail -n2 "$work/swayidle.log"))"; return 1; }
    sleep 0.05
  done
  local after=$(($(now_ms) - acted))
  echo "     swayidle started kavrin $after ms after it began, with $(tr '\0' ' ' <"/proc/$saver_pid/environ")"
  [ $after -ge 1500 ] || { fail "swayidle started kavrin after $after ms, before its 2 s timeout"; return 1; }
}

# shows_saver OUTPUT: a screenshot of OUTPUT that is neither its desktop as it was (300 pixels
# or more differ: fighters, or their silhouettes) nor a plain colour (the compositor's own cover
# of a locked output, or an empty surface); says why not in $why.
shows_saver() {
  local shot=$work/shot.png drawn count
  shoot "$1" "$shot" || { why="no screenshot"; return 1; }
  drawn=$(differing "$work/desktop-$1.png" "$shot")
  count=$(colours "$shot")
  [ "$drawn" -ge 300 ] && [ "$count" -ge 2 ] && return 0
  why="$drawn pixels off the desktop, $count colours, #$(colour_at_origin "$shot") at its corner"
  return 1
}

# saver_picture_on OUTPUT MS: the saver's picture on OUTPUT within MS; says when it took longer
# than a second.
saver_picture_on() {
  local began
  began=$(now_ms)
  until shows_saver "$1"; do
    [ $(($(now_ms) - began)) -lt "$2" ] || { fail "not the saver's picture on $1 after $2 ms ($why)"; return 1; }
    sleep 0.1
  done
  [ $(($(now_ms) - began)) -lt 1000 ] || echo "     the saver's picture on $1 after $(($(now_ms) - began)) ms"
}

# The saver's picture on one output at least within 5 s; its surfaces on the others then have
# half a second to show.
saver_up() {
  local deadline=$(($(now_ms) + 5000)) output
  while :; do
    for output in $(output_names); do
      shows_saver "$output" && { sleep 0.5; return 0; }
    done
    [ "$(now_ms)" -lt $deadline ] || { fail "the saver's picture on no output after 5 s ($why)"; return 1; }
  done
}

# The fighters move: within 5 s, two screenshots of every output 300 ms apart differ in 100
# pixels or more, on one output or spread over several (the fighters may all be on one).
scene_moves() {
  local deadline=$(($(now_ms) + 5000)) output moved
  while :; do
    moved=0
    for output in $(output_names); do
      shoot "$output" "$work/first-$output.png" || continue
    done
    sleep 0.3
    for output in $(output_names); do
      shoot "$output" "$work/shot.png" &&
        moved=$((moved + $(differing "$work/first-$output.png" "$work/shot.png")))
    done
    [ $moved -lt 100 ] || return 0
    [ "$(now_ms)" -lt $deadline ] || break
  done
  fail "the picture stands still ($moved pixels moved in 300 ms)"
  return 1
}

# The desktop under every output turns the live colour (once an output), so that any pixel of
# it in a screenshot is the desktop showing through.
live_desktop() {
  local output changed=
  for output in $(output_names); do
    [[ " $live_outputs " == *" $output "* ]] && continue
    ipc output "$output" bg "#$live" solid_color >/dev/null
    live_outputs="$live_outputs $output"
    changed=yes
  done
  [ -z "$changed" ] || sleep 1
}

# none_on_outputs WHAT COUNT...: a screenshot of every output in which `COUNT OUTPUT SHOT`
# counts no pixel; WHAT says what they would be.
none_on_outputs() {
  local what=$1 output count
  shift
  for output in $(output_names); do
    shoot "$output" "$work/shot.png" || { fail "no screenshot of $output"; return 1; }
    count=$("$@" "$output" "$work/shot.png")
    [ "$count" -eq 0 ] || { fail "$count pixels of $output $what"; return 1; }
  done
}

desktop_pixels() { pixels_of "$2" "$live"; }
changed_pixels() { differing "$work/desktop-$1.png" "$2"; }

# The saver runs and no output shows any of the desktop.
locked() {
  if ! alive "$saver_pid"; then
    wait "$saver_pid"
    fail "the saver ended with exit code $?: $(saver_said saver)"
    return 1
  fi
  none_on_outputs "show the desktop" desktop_pixels
}

# Once the saver shows, none of the desktop behind it on any output, the saver's picture on
# every output within 15 s (the fighters and their silhouettes may take a while to reach one
# that shows a copy of the desktop), and its fighters moving.
covered() {
  saver_up && live_desktop && locked || return 1
  local output
  for output in $(output_names); do saver_picture_on "$output" 15000 || return 1; done
  scene_moves
}

# After the saver: every output shows the desktop again, most of it the live colour.
uncovered() {
  local output size deadline=$(($(now_ms) + 3000))
  for output in $(output_names); do
    while :; do
      if shoot "$output" "$work/shot.png"; then
        size=$(convert "$work/shot.png" -format '%[fx:w*h]' info:)
        [ "$(pixels_of "$work/shot.png" "$live")" -lt $((size * 7 / 10)) ] || break
      fi
      [ "$(now_ms)" -lt $deadline ] || { fail "$output does not show the desktop after the saver"; return 1; }
      sleep 0.1
    done
  done
}

no_key_reached() {
  local seen
  seen=$(keys_seen)
  [ "$seen" -eq "$keys_before" ] || { fail "$((seen - keys_before)) key events reached wev"; return 1; }
}

ends_on_escape() {
  acted=$(now_ms)
  type_keys -s 200 -k Escape
  saver_ended 0 3000 "Escape" && uncovered
}

# The password typed after Shift has brought the prompt up, and Return.
enter_password() { type_keys -s 200 -k Shift_L -s 600 -d 20 "$1" -k Return; }

unlocks() {
  acted=$(now_ms)
  enter_password "$password"
  saver_ended 0 5000 "the right password" && uncovered
}

# A wrong password: the saver goes on, the lock held; Return closes the message it shows.
wrong_password() {
  enter_password "$wrong"
  sleep 1.5
  locked || return 1
  type_keys -s 200 -k Return
  sleep 0.6
}

# With protection on and no ext-session-lock-v1: exit code 1 with a message, the outputs as
# they were, and keys still reaching the client.
refused_without_session_lock() {
  acted=$(now_ms)
  start_saver
  expect_exit "$saver_pid" 1 5000 "$acted" "the start" || return 1
  saver_pid=
  [ -s "$work/saver.err" ] || { fail "no message on stderr"; return 1; }
  echo "     said: $(saver_said saver)"
  none_on_outputs changed changed_pixels || return 1
  type_keys -s 200 -k b
  local deadline=$(($(now_ms) + 2000))
  until [ "$(keys_seen)" -gt "$keys_before" ]; do
    [ "$(now_ms)" -lt $deadline ] || { fail "after the refusal no key reaches wev"; return 1; }
    sleep 0.05
  done
}

# An output added while locked is covered as well; unplugged again, the lock goes on.
output_added() {
  ipc create_output >/dev/null || { fail "create_output failed"; return 1; }
  local deadline=$(($(now_ms) + 5000)) now
  until now=$(layout) && [ "$now" = "$expected_layout $added_layout" ]; do
    [ "$(now_ms)" -lt $deadline ] || { fail "the outputs are '$now' after create_output"; return 1; }
    sleep 0.1
  done
  # Its desktop cannot be read while locked: it would have shown the plain desktop colour.
  convert -size 720x400 "xc:#$desktop" "$work/desktop-HEADLESS-3.png"
  covered || return 1
  ipc output HEADLESS-3 unplug >/dev/null || { fail "unplugging HEADLESS-3 failed"; return 1; }
  sleep 1
  [ "$(layout)" = "$expected_layout" ] || { fail "the outputs are '$(layout)' after unplugging"; return 1; }
  locked
}

# kill -9 of the saver and of any process it started: a crash.
killed_saver() {
  local pid tree
  tree="$saver_pid $(descendants "$saver_pid")"
  for pid in $tree; do kill -KILL "$pid" 2>/dev/null; done
  wait "$saver_pid" 2>/dev/null
  saver_pid=
  sleep 0.5
}

# The compositor keeps every output covered in one colour of its own, and keys typed then reach
# no client.
lock_abandoned() {
  local output colour
  for output in $(output_names); do
    shoot "$output" "$work/shot.png" || { fail "no screenshot of $output"; return 1; }
    colour=$(colour_at_origin "$work/shot.png")
    [ "$(colours "$work/shot.png")" -eq 1 ] && [ "$colour" != "$live" ] && [ "$colour" != "$desktop" ] ||
      { fail "$output shows $(colours "$work/shot.png") colours after the kill, #$colour at its corner"; return 1; }
    echo "     $output: all #$colour"
  done
  type_keys -s 200 -d 20 "typed" -k Return
  sleep 0.5
  no_key_reached
}

# A new `kavrin /s` takes the abandoned lock over.
taken_over() {
  start_saver
  local deadline=$(($(now_ms) + 5000))
  until grep -q 'Replacing abandoned lock' "$sway_log"; do
    [ "$(now_ms)" -lt $deadline ] || { fail "the compositor says no 'Replacing abandoned lock'"; return 1; }
    sleep 0.05
  done
}

# A second `kavrin /s` while the first holds the lock: it ends with exit code 0 and a message,
# and the first goes on.
second_locker() {
  acted=$(now_ms)
  launch_saver second
  expect_exit "$launched" 0 5000 "$acted" "the second start" || return 1
  [ -n "$(saver_said second)" ] || { fail "the second locker said nothing"; return 1; }
  echo "     said: $(saver_said second)"
  locked
}

# --- the rows ------------------------------------------------------------------------------

# NAME | PROTECTION | STEPS: each step in turn, the row's end at the first that fails.
system_rows=(
  "overlay         | off | start_saver covered ends_on_escape no_key_reached"
  "swayidle        | off | idle_daemon covered ends_on_escape no_key_reached"
  "no-session-lock | on  | refused_without_session_lock"
)
root_rows=(
  "lock            | on  | start_saver covered unlocks no_key_reached"
  "output-added    | on  | start_saver covered output_added unlocks no_key_reached"
  "wrong-password  | on  | start_saver covered wrong_password locked unlocks no_key_reached"
  "killed          | on  | start_saver covered killed_saver lock_abandoned taken_over covered unlocks no_key_reached"
  "second-locker   | on  | start_saver covered second_locker unlocks no_key_reached"
)

selected() { [[ $1 =~ ^(${KAVRIN_WAYLAND_ROWS:-.*})$ ]]; }

# selected_rows PREFIX ROW...: the names of the rows that run.
selected_rows() {
  local prefix=$1 row name
  shift
  for row in "$@"; do
    name=$prefix/$(echo ${row%%|*})
    selected "$name" && echo "$name"
  done
}

# run_rows PREFIX ROW...: each selected row on a compositor of its own.
run_rows() {
  local prefix=$1 row name protection steps step before row_began
  shift
  for row in "$@"; do
    IFS='|' read -r name protection steps <<<"$row"
    row_name=$prefix/$(echo $name)
    selected "$row_name" || continue
    echo "  [wayland] $row_name"
    before=$failures
    row_began=$(now_ms)
    store_settings "${protection// /}"
    rm -rf "$base"
    mkdir -p "$base"
    if start_compositor; then
      saver_env
      echo "     kavrin gets: ${saver_vars[*]}"
      for step in $steps; do "$step" || break; done
    fi
    stop_row
    if [ $failures -eq $before ]; then
      passed=$((passed + 1))
      echo "PASS [$row_name] in $((($(now_ms) - row_began) / 1000)) s"
    else
      failed=$((failed + 1))
    fi
  done
}

# skip_rows REASON PREFIX ROW...
skip_rows() {
  local reason=$1 prefix=$2 name
  shift 2
  for name in $(selected_rows "$prefix" "$@"); do
    echo "SKIP [$name] $reason"
    skipped=$((skipped + 1))
  done
}

# --- the Debian 13 root --------------------------------------------------------------------

roots=${XDG_CACHE_HOME:-${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}/.cache}/kavrin-test-roots
trixie=$roots/trixie-sway
mirror=http://deb.debian.org/debian
root_packages=sway,swaybg,swayidle,grim,wtype,wev,wayland-utils
# The stamp says which root the folder holds; another (or none: a build cut short) is made anew.
root_recipe="trixie minbase $root_packages"
root_stamp=$trixie/.kavrin-test-root

mounted_under() { awk -v dir="$1/" 'index($2, dir) == 1 {found = 1} END {exit !found}' /proc/self/mounts; }

# Why the root cannot be had here, or nothing when it can.
root_unavailable() {
  [ "$(id -u)" -eq 0 ] || { echo "debootstrap and chroot need root"; return; }
  [ "$(cat "$root_stamp" 2>/dev/null)" = "$root_recipe" ] && return
  local host=${mirror#http://}
  timeout 20 bash -c "exec 3<>/dev/tcp/${host%%/*}/80" 2>/dev/null ||
    echo "the Debian archive ($mirror) cannot be reached"
}

# The root, made where the cache has none, with the session's user inside it: the same ids as
# here, so that the clients here may use the compositor's sockets. Another run that changes the
# cache at the same time waits (a lock on it).
prepare_root() {
  local tool
  for tool in debootstrap unshare chroot flock; do
    command -v "$tool" >/dev/null || { fail "$tool is not installed"; return 1; }
  done
  mkdir -p "$roots"
  local root_lock
  exec {root_lock}>"$roots/.lock"
  flock -w 900 "$root_lock" || { fail "another run holds the cache of roots"; return 1; }
  make_root
  local status=$?
  exec {root_lock}>&-
  return $status
}

# What prepare_root does while it holds the lock.
make_root() {
  if [ "$(cat "$root_stamp" 2>/dev/null)" != "$root_recipe" ]; then
    local began
    began=$(now_ms)
    local dir
    for dir in "$trixie" "$trixie.new"; do
      mounted_under "$dir" && { fail "something is mounted in $dir"; return 1; }
    done
    rm -rf --one-file-system "$trixie.new"
    # In a mount namespace of its own, so that what it mounts in the root goes when it ends,
    # even when it is cut short.
    unshare --mount --propagation private -- debootstrap --variant=minbase \
      --include="$root_packages" trixie "$trixie.new" "$mirror" >"$work/debootstrap.log" 2>&1 ||
      { fail "debootstrap failed: $(tail -n3 "$work/debootstrap.log" | tr '\n' ' ')"; return 1; }
    rm -rf --one-file-system "$trixie"
    mv "$trixie.new" "$trixie"
    echo "$root_recipe" >"$root_stamp"
    echo "     made the Debian 13 root in $((($(now_ms) - began) / 1000)) s ($(du -sh "$trixie" | cut -f1))"
  else
    echo "     the Debian 13 root from the cache"
  fi
  local ids
  ids=$(chroot "$trixie" getent passwd "$account" | cut -d: -f3,4)
  if [ "$ids" != "$uid:$gid" ]; then
    [ -z "$ids" ] || chroot "$trixie" userdel "$account"
    chroot "$trixie" sh -c "getent group $account >/dev/null && groupdel $account
      groupadd -o -g $gid $account && useradd -o -u $uid -g $gid -M -d /nonexistent \
        -s /usr/sbin/nologin $account" || { fail "cannot make the user inside the root"; return 1; }
  fi
  mkdir -p "$trixie$root_base"
  echo "     sway $(chroot "$trixie" dpkg-query -W -f='${Version}' sway) in $trixie"
}

# --- the run -------------------------------------------------------------------------------

began=$(now_ms)
row_name=start

echo "  [wayland] $(sway --version) of this system"
run_rows sway-1.7 "${system_rows[@]}"

if [ -n "$(selected_rows sway-1.10 "${root_rows[@]}")" ]; then
  reason=$(root_unavailable)
  if [ -n "$reason" ]; then
    skip_rows "$reason" sway-1.10 "${root_rows[@]}"
  else
    echo "  [wayland] sway in a Debian 13 root"
    row_name=root
    if prepare_root; then
      in_root=$trixie
      run_rows sway-1.10 "${root_rows[@]}"
      in_root=
      mounted_under "$trixie" && fail "mounts are left in $trixie"
    else
      failed=$((failed + 1))
    fi
  fi
fi

echo "$tier: $((($(now_ms) - began) / 1000)) s"
echo "wayland: $passed passed, $failed failed, $skipped skipped"
[ $failures -eq 0 ]
