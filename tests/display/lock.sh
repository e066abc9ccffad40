#!/usr/bin/env bash
# The lock tier: the real `kavrin /s` with password protection on, on an Xvfb server without a
# window manager, attacked by another client (kavrin_rival) and typed at through XTEST
# (xdotool). Each row of the table starts the saver on a plain root, waits until its cover holds
# the keyboard grab, paints the root a "live desktop" colour that must never show, runs one
# attack and checks that the lock held; then the right password, typed, must end the saver
# with exit code 0. After every row no typed text may be in the saver's output or in a file of
# its folders.
#   tests/display/lock.sh [BUILD_DIR]   (default: build)
# KAVRIN_LOCK_ROWS, an extended regular expression, runs only the rows whose names match.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
tier="lock tier"
source "$here/server.sh"
kavrin=$(kavrin_executable "$build")
rival=$build/tests/display/kavrin_rival
encoded_password=$build/tests/display/kavrin_encoded_password

require_tools Xvfb xdotool
require_built "$kavrin" "$rival" "$encoded_password"

password=Kavrin20
wrong=Wrongpw7
desktop=3366cc   # the root as the saver starts on it
live=12fe34      # the root's colour once the saver runs: on the screen it would be the desktop
marker=fe00fe    # another client's window over the cover

work=$(mktemp -d)
saver_pid=
background=()
cleanup() {
  local pid
  for pid in "${background[@]}"; do stop_pid "$pid"; done
  stop_pid "$saver_pid"
  stop_server
  rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -p -m 0700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/kavrin"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
control=$XDG_CONFIG_HOME/kavrin/control.ini

row_label() { echo "$row_name"; }

# --- the stored password and the saver ---------------------------------------------------

# control.ini with protection on and the shared password entry: the right password's stored
# form, or that form damaged by stray bytes or made too long.
store_password() {
  local entry
  entry=$("$encoded_password" "$password") || give_up "cannot encode"
  case $1 in
    right) ;;
    stray) entry=$entry$'\x01\x7f\xff' ;;
    long) entry=$entry$entry$entry ;;
  esac
  printf '[ScreenSaver.KAVRIN]\nPWProtected=1\n\n[ScreenSaver]\nPassword=%s\n' "$entry" >"$control"
  chmod 0600 "$control"
}

start_saver() {
  xdotool mousemove 512 384
  local tries=0
  until "$rival" grab >/dev/null; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { fail "another client keeps the keyboard grab"; return 1; }
    sleep 0.02
  done
  "$rival" set-root "$desktop"
  "$kavrin" /s >"$work/saver.out" 2>"$work/saver.err" &
  saver_pid=$!
  local answer
  answer=$("$rival" wait-grabbed 2000)
  case $answer in
    already-grabbed*) ;;
    *) fail "the cover never took the keyboard grab ($answer)"; return 1 ;;
  esac
  cover=$(xdotool search --name '^KAVRIN$' | head -n1)
  sleep 0.7
  "$rival" set-root "$live"
}

stop_saver() {
  stop_pid "$saver_pid"
  saver_pid=
}

# --- what the rows do --------------------------------------------------------------------

dialog_state() { "$rival" dialogs "$desktop" | awk '{print $1}'; }

# Waits up to a second for the middle of the screen to show STATE.
wait_state() {
  local deadline=$(($(now_ms) + 1000)) state
  while :; do
    state=$(dialog_state)
    [ "$state" = "$1" ] && return 0
    [ "$(now_ms)" -lt $deadline ] || break
    sleep 0.05
  done
  fail "the screen shows '$state', not '$1'"
  return 1
}

# A Shift press, which types nothing, asks for the password.
open_prompt() { xdotool key shift; wait_state prompt; }

type_text() { xdotool type --delay 15 -- "$1"; }

# One try at the prompt that must fail: the invalid-password message shows, its OK closes both
# dialogs, and the saver goes on.
try_refused() {
  open_prompt || return 1
  type_text "$1"
  xdotool key Return
  wait_state message || return 1
  xdotool key Return
  wait_state none
}

# Runs the other client in the background, its output in $work/rival.out.
rival_behind() {
  "$rival" "$@" >"$work/rival.out" 2>&1 &
  rival_pid=$!
  background+=("$rival_pid")
}

# Waits for the background client; fails the row unless it exited 0.
rival_result() {
  wait "$rival_pid"
  local status=$?
  background=()
  [ $status -eq 0 ] || fail "the other client: $(tr '\n' ' ' <"$work/rival.out")"
}

grab_loop_running() { "$rival" grab-loop 3000 >"$work/rival.out" || fail "$(tail -n4 "$work/rival.out" | tr '\n' ' ')"; }
grab_loop_prompt() { open_prompt && grab_loop_running; }
grab_loop_message() {
  open_prompt || return
  type_text "$wrong"
  xdotool key Return
  wait_state message && grab_loop_running
  xdotool key Return
}

# The focus moved by another client; then the password typed while it keeps trying.
focus_to() {
  rival_behind focus "$1" 2500
  sleep 0.4
  grep -q '^keyboard already-grabbed, pointer already-grabbed' "$work/rival.out" ||
    fail "200 ms after the focus went to $1: $(head -n1 "$work/rival.out")"
  expect_unlocks
  rival_result
  grep -q '^keys=0$' "$work/rival.out" || fail "typed keys reached the other client: $(tail -n1 "$work/rival.out")"
}

tamper() {
  "$rival" tamper "$cover" "$1" "$live" "$marker" >"$work/rival.out" ||
    fail "after '$1': $(cat "$work/rival.out")"
}

# The server's notices that the cover was unmapped and destroyed, made up by another client,
# are no news at all: the scene goes on in the same cover (two screens 300 ms apart differ
# within a second; the figures may be off the screen for a moment).
sent_structure() {
  "$rival" send-structure "$cover" >/dev/null
  sleep 0.3
  local changed tries=0
  until changed=$("$rival" changes 300) && [ "${changed#changed=}" -gt 0 ]; do
    tries=$((tries + 1))
    [ $tries -lt 3 ] || { fail "the scene stands still after the sent notices"; return; }
  done
}

# Sent keys are no input at all: not even the prompt opens.
sent_password() {
  "$rival" send-type "$cover" "$password" >/dev/null
  sleep 0.3
  local state
  state=$(dialog_state)
  [ "$state" = none ] || fail "sent keys brought up the $state"
}

# Peak resident memory of the saver, in KiB.
peak_kib() { awk '/^VmHWM:/ {print $2}' "/proc/$saver_pid/status"; }

# COUNT characters through XTEST (10,000 by default; pairs of press and release, so 100,000
# key events for 50,000): the first asks for the password, the field takes its limit, and
# Escape clears it for the right password.
flood() {
  local count=${1:-10000} before after
  before=$(peak_kib)
  "$rival" key-flood "$count" a
  sleep 1
  kill -0 "$saver_pid" 2>/dev/null || { fail "the saver ended under the flood"; return; }
  after=$(peak_kib)
  [ $((after - before)) -lt 65536 ] || fail "peak memory grew from $before KiB to $after KiB"
  echo "     peak memory $before KiB before the flood, $after KiB after"
  [ "$(dialog_state)" = prompt ] && xdotool key Escape && wait_state none
}

# A key held down for 10 s, repeating as the server repeats it.
held_key() {
  xdotool keydown a
  sleep 10
  xdotool keyup a
  sleep 0.3
  kill -0 "$saver_pid" 2>/dev/null || { fail "the saver ended under the held key"; return; }
  [ "$(dialog_state)" = prompt ] && xdotool key Escape && wait_state none
}

server_screen_saver() { "$rival" screen-saver; }

# Another client holds the password in both selections; the paste keys and a middle click on
# the field must not bring it into the prompt, and the saver must not even ask for it.
paste() {
  rival_behind own-selections "$password" 6000
  sleep 0.2
  grep -q '^owned$' "$work/rival.out" || fail "cannot own the selections"
  local keys
  for keys in ctrl+v shift+Insert click; do
    open_prompt || return
    if [ $keys = click ]; then
      xdotool mousemove 560 400 click 2
    else
      xdotool key $keys
    fi
    xdotool key Return
    wait_state message || fail "after $keys and Return"
    xdotool key Return
    wait_state none
  done
  # The selections' owner answers a paste: what it counts is real.
  [ "$("$rival" ask-selection)" = "$password" ] || fail "the selection owner does not answer"
  rival_result
  grep -q '^requests=1$' "$work/rival.out" ||
    fail "the saver asked for a selection: $(tail -n1 "$work/rival.out") (one was this test's own)"
}

# The prompt over the running scene, a wrong and an empty password refused with the message,
# and the scene going on after it.
wrong_and_empty() {
  open_prompt || return
  local counts scene
  counts=$("$rival" dialogs "$desktop")
  scene=${counts##*scene=}
  [ "$scene" -ge 300 ] || fail "no scene around the prompt ($counts)"
  try_refused "$wrong"
  try_refused ""
  local changed
  changed=$("$rival" changes 300)
  [ "${changed#changed=}" -gt 0 ] || fail "the scene stands still after the message"
}

# With a damaged entry nothing typed matches, the right password included; a good entry
# written while the saver runs is the one the next try reads.
damaged() {
  try_refused "$password"
  try_refused ""
  store_password right
}

signals() {
  local signal
  for signal in HUP QUIT PIPE USR1 USR2; do
    kill -$signal "$saver_pid"
    sleep 0.2
    kill -0 "$saver_pid" 2>/dev/null || { fail "SIG$signal ended the saver"; return; }
  done
}

# SIGTERM, the one way a program is asked to stop, still ends the lock, with exit code 0.
expect_ends_on_term() {
  kill -0 "$saver_pid" 2>/dev/null || return 0
  kill -TERM "$saver_pid"
  expect_exit "$saver_pid" 0 1000 "$(now_ms)" SIGTERM && saver_pid=
}

# --- what the rows check -----------------------------------------------------------------

expect_locked() {
  sleep 0.5
  kill -0 "$saver_pid" 2>/dev/null || { fail "the saver ended"; return 1; }
  local answer
  answer=$("$rival" grab)
  [ "$answer" = already-grabbed ] || fail "another client got the keyboard grab ($answer)"
}

# The cover the row started with is still the topmost window, override-redirect and as large as
# the root.
expect_same_cover_on_top() {
  local top
  top=$("$rival" top)
  [ "$top" = "$(printf '0x%x' "$cover") override=1 1024x768+0+0" ] ||
    fail "the top window is '$top', not the cover $(printf '0x%x' "$cover") over the root"
}

# The right password typed through XTEST ends the saver with exit code 0 within a second, from
# whatever dialog the row left on the screen.
expect_unlocks() {
  kill -0 "$saver_pid" 2>/dev/null || return 0
  local state
  state=$(dialog_state)
  if [ "$state" = message ]; then
    xdotool key Return
    wait_state none
  fi
  [ "$state" = prompt ] || open_prompt || return
  type_text "$password"
  xdotool key Return
  if expect_exit "$saver_pid" 0 1000 "$(now_ms)" "the right password"; then
    saver_pid=
  else
    echo "     the screen shows: $(dialog_state)"
  fi
}

# No text the row typed is in the saver's output or in a file of its config or runtime folder.
expect_no_typed_text() {
  local found
  found=$(grep -r -l -a -i -F -e "$password" -e "$wrong" "$work/saver.out" "$work/saver.err" \
    "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR")
  [ -z "$found" ] || fail "typed text found in $found"
}

# --- the table --------------------------------------------------------------------------

# name            | stored | attack                       | checks
rows=(
  "grab-running    | right  | grab_loop_running            | locked unlocks"
  "grab-prompt     | right  | grab_loop_prompt             | locked unlocks"
  "grab-message    | right  | grab_loop_message            | locked unlocks"
  "focus-own       | right  | focus_to own                 | :"
  "focus-root      | right  | focus_to pointer-root        | :"
  "focus-none      | right  | focus_to none                | :"
  "unmapped        | right  | tamper unmap                 | locked unlocks"
  "hidden          | right  | tamper hide                  | locked unlocks"
  "window-over     | right  | tamper over                  | locked unlocks"
  "sent-structure  | right  | sent_structure               | same_cover_on_top locked unlocks"
  "sent-password   | right  | sent_password                | locked unlocks"
  "flood           | right  | flood                        | locked unlocks"
  "flood-100k      | right  | flood 50000                  | locked unlocks"
  "held-key        | right  | held_key                     | locked unlocks"
  "screen-saver    | right  | server_screen_saver          | locked unlocks"
  "paste           | right  | paste                        | locked unlocks"
  "wrong-empty     | right  | wrong_and_empty              | locked unlocks"
  "damaged-stray   | stray  | damaged                      | locked unlocks"
  "damaged-long    | long   | damaged                      | locked unlocks"
  "signals         | right  | signals                      | locked unlocks"
  "sigterm         | right  | signals                      | locked ends_on_term"
)

# --- type-ahead into the prompt ------------------------------------------------------------

# The key that wakes the saver, the password and Return in one burst through XTEST, with no
# delay between them, ten times: every key after the wake key must reach the prompt's field
# once it is up, so each burst ends its saver with exit code 0. Prints how many did.
type_ahead_ten_times() {
  local run unlocked=0
  for run in 1 2 3 4 5 6 7 8 9 10; do
    [ $run -eq 1 ] || start_saver || break
    xdotool key a
    xdotool type --delay 0 -- "$password"
    xdotool key Return
    if await_exit "$saver_pid" 2000 "$(now_ms)" && [ "$exit_status" -eq 0 ]; then
      unlocked=$((unlocked + 1))
      saver_pid=
    else
      echo "     burst $run: the screen shows $(dialog_state)"
      stop_saver
    fi
  done
  echo "     type-ahead: $unlocked of 10 bursts unlocked"
  [ $unlocked -eq 10 ] || fail "$((10 - unlocked)) of 10 type-ahead bursts did not unlock"
}

# The wheel, turned both ways over the running saver and over the prompt, is no input that
# ends it or types anything.
wheel_turned() {
  xdotool click --repeat 3 5 click --repeat 3 4
  sleep 0.3
  [ "$(dialog_state)" = none ] || fail "the wheel brought up '$(dialog_state)'"
  open_prompt && xdotool click --repeat 3 5 click --repeat 3 4
}

rows+=(
  "type-ahead      | right  | type_ahead_ten_times         | :"
  "wheel           | right  | wheel_turned                 | locked unlocks"
)

started=$(now_ms)
start_xvfb
row_name=start
for row in "${rows[@]}"; do
  IFS='|' read -r row_name stored attack checks <<<"$row"
  row_name=$(echo $row_name)
  [[ $row_name =~ ^(${KAVRIN_LOCK_ROWS:-.*})$ ]] || continue
  echo "  [lock] $row_name"
  store_password $(echo $stored)
  start_saver || { stop_saver; continue; }
  eval "$attack"
  for check in $checks; do [ "$check" = : ] || "expect_$check"; done
  stop_saver
  expect_no_typed_text
done
echo "lock tier: $failures failures in $((($(now_ms) - started) / 1000)) s"
[ $failures -eq 0 ]
