#!/usr/bin/env bash
# The lock tier: the real `kavrin /s` with password protection on, on an Xvfb server without a
# window manager, attacked by another client (kavrin_rival) and typed at through XTEST
# (xdotool). Each row of the table starts the saver on a plain root, waits until its cover holds
# the keyboard grab, paints the root a "live desktop" colour that must never show, runs one
# attack and checks that the lock held; then the right password, typed, must end the saver
# with exit code 0. After every row no typed text may be in the saver's output or in a file of
# its folders. With protection on `kavrin /s` is a guard process ($saver_pid) that holds the
# cover and the grabs and runs the saver's program as a child process of its own (saver_child).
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

saver_pid=
background=()
make_work background saver_pid
saver_environment
mkdir -p -m 0700 "$XDG_CONFIG_HOME/kavrin"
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
  cover=$("$rival" named KAVRIN) || { fail "no window called KAVRIN"; return 1; }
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

# The saver's program: the guard's child process.
saver_child() { pgrep -P "$saver_pid" | head -n1; }

# Peak resident memory of the saver's program, in KiB.
peak_kib() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }

# COUNT characters through XTEST (10,000 by default; pairs of press and release, so 100,000
# key events for 50,000): the first asks for the password, the field takes its limit, and
# Escape clears it for the right password.
flood() {
  local count=${1:-10000} before after child
  child=$(saver_child)
  before=$(peak_kib "$child")
  "$rival" key-flood "$count" a
  sleep 1
  # The flood goes through the guard and its socket to the saver: let it drain (both
  # processes nearly idle for a moment) before looking at what it left on the screen.
  await_quiet 15000 "$saver_pid" "$child"
  kill -0 "$child" 2>/dev/null || { fail "the saver ended under the flood"; return; }
  after=$(peak_kib "$child")
  [ $((after - before)) -lt 65536 ] || fail "peak memory grew from $before KiB to $after KiB"
  echo "     peak memory $before KiB before the flood, $after KiB after"
  [ "$(dialog_state)" = prompt ] && xdotool key Escape && wait_state none
}

# Waits up to MS until the processes PIDS use less than a tenth of a core over 300 ms.
await_quiet() {
  local limit=$1 deadline ticks last=-1 pid
  shift
  deadline=$(($(now_ms) + limit))
  while [ "$(now_ms)" -lt $deadline ]; do
    ticks=0
    for pid in "$@"; do
      [ -r "/proc/$pid/stat" ] || continue
      ticks=$((ticks + $(awk '{print $14 + $15}' "/proc/$pid/stat")))
    done
    [ $last -ge 0 ] && [ $((ticks - last)) -le 3 ] && return 0
    last=$ticks
    sleep 0.3
  done
  return 1
}

# A key held down for 10 s, repeating as the server repeats it.
held_key() {
  local child
  child=$(saver_child)
  xdotool keydown a
  sleep 10
  xdotool keyup a
  sleep 0.3
  kill -0 "$child" 2>/dev/null || { fail "the saver ended under the held key"; return; }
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
  # The fighters may still be dropping in: the scene has two seconds to show around it.
  local counts scene=0 deadline=$(($(now_ms) + 2000))
  while :; do
    counts=$("$rival" dialogs "$desktop")
    scene=${counts##*scene=}
    [ "$scene" -ge 300 ] || [ "$(now_ms)" -ge $deadline ] && break
    sleep 0.2
  done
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

# Neither the guard nor the saver's program ends on them (nor does the guard replace it).
signals() {
  local signal child
  child=$(saver_child)
  for signal in HUP QUIT PIPE USR1 USR2; do
    kill -$signal "$saver_pid" "$child"
    sleep 0.2
    kill -0 "$saver_pid" 2>/dev/null || { fail "SIG$signal ended the guard"; return; }
    kill -0 "$child" 2>/dev/null || { fail "SIG$signal ended the saver"; return; }
  done
  # Nor SIGTERM or SIGINT of the saver's program: only its guard ends it.
  kill -TERM "$child"
  kill -INT "$child"
  sleep 0.2
  kill -0 "$child" 2>/dev/null || fail "SIGTERM or SIGINT ended the saver under its guard"
}

# SIGTERM, the one way a program is asked to stop, still ends the lock, with exit code 143
# (128 + the signal): a caller can tell it from an unlock.
expect_ends_on_term() {
  kill -0 "$saver_pid" 2>/dev/null || return 0
  kill -TERM "$saver_pid"
  expect_exit "$saver_pid" 143 1000 "$(now_ms)" SIGTERM && saver_pid=
}

# --- attacks on what the cover shows -------------------------------------------------------

# Another client attacks what the cover shows for 2 s (kavrin_rival cover-attack): no pixel of
# the live desktop may be on the screen after the attack's first 100 ms, nor once it is over
# (a shape outlives its client). The figures of both readings are printed.
cover_attack() {
  local during after
  during=$("$rival" cover-attack "$cover" "$1" "$live" 2000)
  local status=$?
  after=$("$rival" cover-attack "$cover" none "$live" 300)
  local after_status=$?
  echo "     $during"
  echo "     afterwards: ${after#none: }"
  [ $status -eq 0 ] || fail "the live desktop showed under the attack: $during"
  [ $after_status -eq 0 ] || fail "the live desktop showed after the attack: $after"
}

# Another client renames the cover, deletes its class and marks it: all back within 100 ms.
cover_properties() {
  local answer
  answer=$("$rival" cover-properties "$cover") || fail "the cover's properties: $answer"
  echo "     $answer"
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

# --- a second copy: asked of the display, never of a file ---------------------------------
# Each of these rows starts its savers itself: what counts is what the display already shows
# when `kavrin /s` starts.

# A process of the user's holds a lock on the file that once told copies apart: the saver
# covers the screen all the same.
held_lock_file() {
  (exec 9>"$XDG_RUNTIME_DIR/SAVERKAVRIN.lock" && flock -n 9 && exec sleep 30) &
  local holder=$!
  sleep 0.2
  kill -0 "$holder" 2>/dev/null || fail "cannot hold the lock file"
  start_saver && expect_locked && expect_unlocks
  stop_pid "$holder"
}

# A second `kavrin /s` on the covered display ends at once with exit code 0, and the first
# still covers it.
second_copy_same_display() {
  start_saver || return
  local since second
  since=$(now_ms)
  "$kavrin" /s >"$work/second.out" 2>"$work/second.err" &
  second=$!
  expect_exit "$second" 0 1000 "$since" "a second kavrin /s" || stop_pid "$second"
  expect_same_cover_on_top
  expect_locked && expect_unlocks
}

# With one display covered, `kavrin /s` on a second display of the same user covers that one;
# both then unlock with the password, each on its own display.
second_display() {
  start_saver || return
  local first_display=$DISPLAY first_server=$xvfb_pid first_saver=$saver_pid
  start_xvfb
  echo "     a second display $DISPLAY"
  start_saver && expect_locked && expect_unlocks
  stop_saver
  stop_pid "$xvfb_pid"
  xvfb_pid=$first_server saver_pid=$first_saver
  export DISPLAY=$first_display
  expect_locked && expect_unlocks
}

# Another client owns the selection's name but covers nothing (it holds no grab): the saver
# covers the screen all the same.
faked_owner() {
  "$rival" own-selection _SAVERKAVRIN_S0 30000 >"$work/owner.out" &
  local owner=$!
  sleep 0.3
  grep -q '^owned$' "$work/owner.out" || fail "cannot own the selection"
  start_saver && expect_locked && expect_unlocks
  stop_pid "$owner"
}

# A copy killed while it covers keeps no later one out: the server let go of its selection.
killed_copy() {
  start_saver || return
  kill -KILL "$saver_pid"
  wait "$saver_pid" 2>/dev/null
  saver_pid=
  start_saver && expect_locked && expect_unlocks
}

second_copy_rows=(
  "lock-file-held  | held_lock_file"
  "second-copy     | second_copy_same_display"
  "killed-copy     | killed_copy"
  "faked-owner     | faked_owner"
  "second-display  | second_display"
)

run_second_copy_rows() {
  local row family
  for row in "${second_copy_rows[@]}"; do
    IFS='|' read -r row_name family <<<"$row"
    row_name=$(echo $row_name)
    [[ $row_name =~ ^(${KAVRIN_LOCK_ROWS:-.*})$ ]] || continue
    echo "  [lock] $row_name"
    store_password right
    eval "$family"
    stop_saver
    expect_no_typed_text
  done
}

# --- the guard: the saver's process killed, crashed, stopped ----------------------------

# Waits up to LIMIT ms from STARTED for a saver process other than OLD that answers (a Shift
# brings up its prompt); prints how long after STARTED that was.
saver_back() {
  local old=$1 limit=$2 started=$3 child
  while [ $(($(now_ms) - started)) -lt "$limit" ]; do
    child=$(saver_child)
    if [ -n "$child" ] && [ "$child" != "$old" ]; then
      xdotool key shift
      if [ "$(dialog_state)" = prompt ]; then
        echo $(($(now_ms) - started))
        return 0
      fi
    fi
    sleep 0.05
  done
  return 1
}

# The saver's process gets SIGNAL: another client's grabs fail at +50 ms and +1 s, no live
# pixel shows at +100 ms, and a new saver answers within LIMIT ms.
kill_saver() {
  local signal=$1 limit=$2 child started back
  child=$(saver_child)
  [ -n "$child" ] || { fail "no saver process under the guard"; return 1; }
  started=$(now_ms)
  rival_behind kill-saver "$child" "$(kill -l "$signal")" "$live"
  back=$(saver_back "$child" "$limit" "$started") || fail "no saver answered within $limit ms of SIG$signal"
  rival_result
  echo "     SIG$signal: $(tr '\n' ' ' <"$work/rival.out"); a new saver answered after ${back:--} ms"
}

# Six ends of the saver in a minute: five are replaced, the sixth brings up the guard's own
# prompt, which refuses a wrong password and takes the right one.
killed_six_times() {
  local i
  for i in 1 2 3 4 5; do
    kill_saver KILL 1000 || return
    xdotool key Escape
  done
  kill -KILL "$(saver_child)"
  local deadline=$(($(now_ms) + 1000))
  until grep -q "the guard asks for the password" "$work/saver.err"; do
    [ "$(now_ms)" -lt $deadline ] || { fail "no prompt of the guard's own"; return; }
    sleep 0.05
  done
  sleep 0.3
  [ -z "$(saver_child)" ] || fail "a seventh saver started"
  type_text "$wrong"
  xdotool key Return
  sleep 0.3
  kill -0 "$saver_pid" 2>/dev/null || { fail "a wrong password ended the guard"; return; }
  expect_locked || return
  type_text "$password"
  xdotool key Return
  expect_exit "$saver_pid" 0 1000 "$(now_ms)" "the right password in the guard's prompt" &&
    saver_pid=
}

# SIGINT of the guard ends the lock with 130, and the saver's process with it.
expect_ends_on_int() {
  local child
  child=$(saver_child)
  kill -INT "$saver_pid"
  expect_exit "$saver_pid" 130 1000 "$(now_ms)" SIGINT && saver_pid=
  sleep 0.1
  ! kill -0 "$child" 2>/dev/null || fail "the saver's process outlived its guard"
}

guard_rows=(
  "saver-kill      | right  | kill_saver KILL 1000         | locked unlocks"
  "saver-segv      | right  | kill_saver SEGV 1000         | locked unlocks"
  "saver-stop      | right  | kill_saver STOP 3000         | locked unlocks"
  "saver-killed-6  | right  | killed_six_times             | :"
  "guard-sigint    | right  | :                            | locked ends_on_int"
)

# --- the grabs: errors, the root, another client first, XInput 2 ------------------------------

# The cover destroyed each time a new one is up, for 5 s: no X error of the destroyed windows'
# ends the run.
destroy_loop() {
  local answer
  answer=$("$rival" destroy-loop 5000)
  echo "     $answer in 5 s"
  # The saver draws into the newest of those windows once it has caught up with them; until
  # then the screen is black and the grabs hold (the row checks both), and a key brings the
  # prompt once the saver shows again. A storm that kept the savers from answering has made
  # the guard replace them until it asked for the password itself: that prompt must unlock.
  local since back=
  since=$(now_ms)
  while [ $(($(now_ms) - since)) -lt 10000 ]; do
    if grep -q "the guard asks for the password" "$work/saver.err"; then
      echo "     the guard's own prompt came after the savers it replaced"
      expect_locked || return
      type_text "$password"
      xdotool key Return
      expect_exit "$saver_pid" 0 1000 "$(now_ms)" "the right password in the guard's prompt" &&
        saver_pid=
      return
    fi
    xdotool key shift
    if [ "$(dialog_state)" = prompt ]; then
      back=$(($(now_ms) - since))
      break
    fi
    sleep 0.4
  done
  echo "     the prompt came ${back:-never} ms after the loop"
  [ -n "$back" ] || { fail "no prompt within 10 s of the loop's end"; return; }
  cover=$("$rival" named KAVRIN)
  expect_locked && expect_unlocks
}

# The cover made unviewable (or destroyed) and both grabs asked for in the same batch: the
# grabs are the root's, so neither is free.
steal() {
  local answer
  answer=$("$rival" steal "$1" "$2" | tail -n1)
  echo "     $1 then both grabs: $answer"
  [ "$answer" = "taken=0 of $2" ] || fail "another client took a grab: $answer"
  cover=$("$rival" named KAVRIN)
}

# Waits up to MS for the first line of FILE that starts with PREFIX; prints it.
await_line() {
  local file=$1 prefix=$2 deadline=$(($(now_ms) + $3)) line
  until line=$(grep -m1 "^$prefix" "$file" 2>/dev/null) && [ -n "$line" ]; do
    [ "$(now_ms)" -lt $deadline ] || return 1
    sleep 0.02
  done
  echo "$line"
}

# Another client holds the keyboard as the saver starts (2 s from just before it): the cover
# stays up and keeps asking, says once what holds it, and lets go of the sleep-delay descriptor
# only once both grabs are its own.
held_at_start() {
  stop_saver
  "$rival" hold 2000 >"$work/holder.out" 2>&1 &
  local holder=$! since
  background+=("$holder")
  sleep 0.05
  since=$(now_ms)
  rm -f "$work/eof.out" "$work/sleep-delay"
  mkfifo "$work/sleep-delay"
  # The descriptor's far end: when it closes, when that was and whose the grab is then.
  (
    cat "$work/sleep-delay" >/dev/null
    echo "eof=$(($(now_ms) - since)) keyboard=$("$rival" grab)" >"$work/eof.tmp"
    mv "$work/eof.tmp" "$work/eof.out"
  ) &
  background+=($!)
  XSS_SLEEP_LOCK_FD=3 "$kavrin" /s >"$work/saver.out" 2>"$work/saver.err" 3>"$work/sleep-delay" &
  saver_pid=$!
  sleep 1
  local top
  top=$("$rival" top)
  [[ $top == *" override=1 1024x768+0+0" ]] || fail "1 s in, while the other client holds the keyboard, the top window is '$top'"
  local result eof
  result=$(await_line "$work/eof.out" eof= 5000) || { fail "the descriptor was never let go"; return; }
  echo "     the holder let go at ~1950 ms; the descriptor: $result"
  eof=${result%% *}
  eof=${eof#eof=}
  [ "$eof" -ge 1900 ] || fail "the descriptor was let go at $eof ms, while another client held the keyboard"
  [ "${result##* }" = keyboard=already-grabbed ] || fail "the descriptor was let go without the grab ($result)"
  local said
  said=$(grep -c 'another client holds the keyboard; retrying' "$work/saver.err")
  [ "$said" -eq 1 ] || fail "the saver said $said times that another client holds the keyboard"
  cover=$("$rival" named KAVRIN)
  wait "$holder"
  background=()
}

# Another client lets go of the keyboard grab and takes it again as fast as it can, from before
# the saver starts, for 2 s: the cover holds the grab within 200 ms of the loop's end.
churn_before_start() {
  stop_saver
  "$rival" grab-churn 2000 10000 >"$work/churn.out" 2>&1 &
  local churn=$!
  background+=("$churn")
  sleep 0.2
  "$kavrin" /s >"$work/saver.out" 2>"$work/saver.err" &
  saver_pid=$!
  wait "$churn"
  local answer after
  answer=$(tail -n1 "$work/churn.out")
  echo "     $answer (ms after the loop's end)"
  after=${answer##*refused-after=}
  [ "$after" -ge 0 ] && [ "$after" -le 200 ] || fail "the cover held the grab $after ms after the loop"
  cover=$("$rival" named KAVRIN)
}

# Another client asks for an XInput 2 grab of every slave keyboard and pointer, and keeps what
# it gets while the password is typed: it gets none, and no key.
xi_slaves() {
  rival_behind xi-grab-slaves 2500
  sleep 0.3
  local answer
  answer=$(grep '^slaves=' "$work/rival.out")
  echo "     $answer"
  [[ $answer == *" taken=0" ]] || fail "another client grabbed slave devices: $(tr '\n' ' ' <"$work/rival.out")"
  expect_unlocks
  wait "$rival_pid"
  background=()
  grep -q '^keys=0$' "$work/rival.out" || fail "typed keys reached the other client: $(tail -n1 "$work/rival.out")"
}

# A keyboard plugged in while covered: its slave devices are the cover's at once.
xi_new_keyboard() {
  local answer
  answer=$("$rival" xi-new-keyboard 300 | tail -n1)
  echo "     $answer"
  [[ $answer == *" taken=0" ]] || fail "another client grabbed the new keyboard: $answer"
}
# --- the guard attacked: its X connections killed, its settings file changed -------------

# Another client kills one of the guard's X connections (XKillClient, as xkill does), named by
# the cover window or by the instance selection's owner: the guard opens it again, and the
# lock holds throughout.
killed_client() {
  local target=$1
  [ "$target" = cover ] && target=$cover
  "$rival" kill-client "$target" "$live" >"$work/rival.out" ||
    fail "after XKillClient of $1: $(cat "$work/rival.out")"
  echo "     $(cat "$work/rival.out")"
}

# The cover window's connection killed while the guard asks for the password itself: the
# prompt comes back on the new window and takes the right password.
killed_client_at_prompt() {
  guard_prompt_up || return
  killed_client cover
  type_text "$password"
  xdotool key Return
  expect_exit "$saver_pid" 0 1000 "$(now_ms)" "the right password in the guard's prompt" &&
    saver_pid=
}

# The cover's connections killed again and again, each time as soon as its new window is up:
# every time the guard connects again, and the lock holds.
killed_client_loop() {
  local i window
  for i in $(seq 20); do
    window=$("$rival" named KAVRIN)
    [ -n "$window" ] && "$rival" kill-client "$window" - >/dev/null
    "$rival" kill-client _SAVERKAVRIN_S0 - >/dev/null
    sleep 0.05
  done
  local again
  again=$(grep -c "another client cut the" "$work/saver.err")
  echo "     the guard connected again $again times"
  [ "$again" -ge 20 ] || fail "only $again of the 40 kills were seen"
  # The guard's newest window, once its last reconnection has named it.
  local deadline=$(($(now_ms) + 1000))
  until cover=$("$rival" named KAVRIN) && [ -n "$cover" ]; do
    [ "$(now_ms)" -lt $deadline ] || { fail "no window called KAVRIN after the kills"; return; }
    sleep 0.05
  done
  killed_client cover
}

# Every connection the server takes is held by another client when it kills one of the
# guard's: the guard cannot connect again at once, and must not give the lock up for that.
killed_client_full() {
  local target=$1
  [ "$target" = cover ] && target=$cover
  "$rival" kill-client-full "$target" 2000 >"$work/rival.out" 2>/dev/null ||
    fail "cannot kill $1 with the server full: $(cat "$work/rival.out")"
  echo "     another client $(cat "$work/rival.out")"
  sleep 0.5
  cover=$("$rival" named KAVRIN)
}

# Signals whose default ends or stops a process, sent to the guard as a careless environment
# may (a timer, a CPU or file-size limit, a terminal's job control): none takes the lock down
# or leaves it unable to take the password.
guard_signals() {
  local signal state
  for signal in ALRM VTALRM PROF XCPU XFSZ IO PWR STKFLT RTMIN RTMAX TSTP TTIN TTOU; do
    kill -$signal "$saver_pid"
    sleep 0.1
    kill -0 "$saver_pid" 2>/dev/null || { fail "SIG$signal ended the guard"; saver_pid=; return; }
    state=$(awk '{print $3}' "/proc/$saver_pid/stat")
    [ "$state" != T ] || { fail "SIG$signal stopped the guard"; kill -CONT "$saver_pid"; }
  done
}

# A window manager's close request sent to the cover, running and with the prompt up: the lock
# stays, and the right password still ends it.
sent_close() {
  "$rival" send-close "$cover" >/dev/null
  sleep 0.3
  kill -0 "$saver_pid" 2>/dev/null || { fail "a sent close request ended the lock"; return; }
  open_prompt || return
  "$rival" send-close "$cover" >/dev/null
  sleep 0.3
  kill -0 "$saver_pid" 2>/dev/null || fail "a sent close request at the prompt ended the lock"
}

# The saver's process killed until the guard asks for the password itself.
guard_prompt_up() {
  local i child deadline
  for i in 1 2 3 4 5 6; do
    child=$(saver_child)
    [ -n "$child" ] && kill -KILL "$child"
    deadline=$(($(now_ms) + 3000))
    until { [ -n "$(saver_child)" ] && [ "$(saver_child)" != "$child" ]; } ||
      grep -q "the guard asks for the password" "$work/saver.err"; do
      [ "$(now_ms)" -lt $deadline ] || { fail "no new saver and no prompt of the guard's own"; return 1; }
      sleep 0.05
    done
  done
  grep -q "the guard asks for the password" "$work/saver.err" || { fail "no prompt of the guard's own"; return 1; }
}

# In the guard's own prompt the settings file becomes unreadable (HOW: gone, a FIFO, a
# directory; the tier may run as root, whom no file mode keeps out): the password stays as
# last read, so an empty one is refused and the right one unlocks.
guard_prompt_unreadable() {
  guard_prompt_up || return
  case $1 in
    gone) rm -f "$control" ;;
    fifo) rm -f "$control" && mkfifo "$control" ;;
    directory) rm -f "$control" && mkdir "$control" ;;
  esac
  xdotool key Return
  sleep 0.3
  kill -0 "$saver_pid" 2>/dev/null || { fail "an empty password ended the guard"; return; }
  expect_locked || return
  type_text "$password"
  xdotool key Return
  expect_exit "$saver_pid" 0 1000 "$(now_ms)" "the right password in the guard's prompt" &&
    saver_pid=
  rm -rf "$control"
}

# 100,000 key events in the guard's own prompt: the field takes its limit and no more, Escape
# clears it, and the right password then unlocks.
guard_prompt_flood() {
  guard_prompt_up || return
  "$rival" key-flood 50000 a
  xdotool key Escape
  kill -0 "$saver_pid" 2>/dev/null || { fail "the flood ended the guard"; return; }
  expect_locked || return
  type_text "$password"
  xdotool key Return
  expect_exit "$saver_pid" 0 1000 "$(now_ms)" "the right password after the flood" && saver_pid=
}

# Protection switched off in the settings file by another process: the saver's program ends at
# the next key without a password (it reads the setting at every end request), and so does the
# guard's own prompt; a key then ends the lock with exit code 0.
protection_off() {
  [ "$1" = guard ] && { guard_prompt_up || return; }
  [ "$1" = saver ] && { open_prompt || return; xdotool key Escape; wait_state none; }
  printf '[ScreenSaver.KAVRIN]\nPWProtected=0\n' >"$control"
  xdotool key shift
  expect_exit "$saver_pid" 0 1000 "$(now_ms)" "a key with protection off" && saver_pid=
}

# The settings file made unreadable (HOW as above), then the saver's process killed: a saver
# started now cannot learn the password, and must not run as an unprotected one that a key
# ends. The lock holds, and the right password still ends it (in whichever prompt asks).
restarted_unreadable() {
  case $1 in
    gone) rm -f "$control" ;;
    directory) rm -f "$control" && mkdir "$control" ;;
  esac
  local child
  child=$(saver_child)
  kill -KILL "$child"
  sleep 1
  xdotool key shift
  sleep 0.5
  kill -0 "$saver_pid" 2>/dev/null || { fail "a key ended the lock with a new saver: exit $(wait "$saver_pid"; echo $?)"; saver_pid=; return; }
  expect_locked || return
  type_text "$password"
  xdotool key Return
  expect_exit "$saver_pid" 0 1000 "$(now_ms)" "the right password" && saver_pid=
  rm -rf "$control"
}

# A key pressed the moment the cover holds the grabs, before the saver's program is up: the
# guard keeps it for the saver, so the prompt comes without a second key.
early_key() {
  xdotool mousemove 512 384
  "$rival" set-root "$desktop"
  "$kavrin" /s >"$work/saver.out" 2>"$work/saver.err" &
  saver_pid=$!
  "$rival" wait-grabbed 2000 >/dev/null
  xdotool key shift
  local deadline=$(($(now_ms) + 3000))
  until [ "$(dialog_state)" = prompt ]; do
    [ "$(now_ms)" -lt $deadline ] || { fail "the early key brought no prompt"; return; }
    sleep 0.05
  done
  expect_locked && expect_unlocks
}
second_copy_rows+=("early-key       | early_key")

# The lock started with standard input, output and error closed, and the sleep-delay variable
# naming one of them: the guard's sockets and connections never take their numbers for a
# standard stream, and the lock holds and unlocks as ever.
closed_standard_streams() {
  xdotool mousemove 512 384
  : >"$work/saver.out" && : >"$work/saver.err"
  XSS_SLEEP_LOCK_FD=1 "$kavrin" /s <&- >&- 2>&- &
  saver_pid=$!
  "$rival" wait-grabbed 2000 >/dev/null
  sleep 0.7
  kill_saver KILL 1000
  expect_locked && expect_unlocks
}
second_copy_rows+=("closed-streams  | closed_standard_streams")

# The saver's process stops reading its socket (SIGSTOP) while 10,000 key events come: the
# guard's writes never wait on it, so the flood ends in time, the cover holds, and a new saver
# answers within 3 s of the stop.
stopped_under_flood() {
  local child started back
  child=$(saver_child)
  started=$(now_ms)
  kill -STOP "$child"
  "$rival" key-flood 5000 a
  [ $(($(now_ms) - started)) -lt 3000 ] || fail "the flood took $(($(now_ms) - started)) ms"
  back=$(saver_back "$child" 3000 "$started") || fail "no saver answered within 3000 ms of SIGSTOP"
  echo "     a new saver answered after ${back:--} ms"
}

attack_rows=(
  "client-cover    | right  | killed_client cover          | locked unlocks"
  "client-owner    | right  | killed_client _SAVERKAVRIN_S0 | locked unlocks"
  "client-prompt   | right  | killed_client_at_prompt      | :"
  "client-loop     | right  | killed_client_loop           | locked unlocks"
  "full-owner      | right  | killed_client_full _SAVERKAVRIN_S0 | locked unlocks"
  "full-cover      | right  | killed_client_full cover     | locked unlocks"
  "guard-signals   | right  | guard_signals                | locked unlocks"
  "sent-close      | right  | sent_close                   | locked unlocks"
  "guard-gone      | right  | guard_prompt_unreadable gone | :"
  "guard-fifo      | right  | guard_prompt_unreadable fifo | :"
  "guard-dir       | right  | guard_prompt_unreadable directory | :"
  "stopped-flood   | right  | stopped_under_flood          | locked unlocks"
  "restart-gone    | right  | restarted_unreadable gone    | :"
  "restart-dir     | right  | restarted_unreadable directory | :"
  "guard-flood     | right  | guard_prompt_flood           | :"
  "off-saver       | right  | protection_off saver         | :"
  "off-guard       | right  | protection_off guard         | :"
)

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
  "${guard_rows[@]}"
  "destroy-loop    | right  | destroy_loop                 | :"
  "steal-unmap     | right  | steal unmap 50               | locked unlocks"
  "steal-reparent  | right  | steal reparent 50            | locked unlocks"
  "steal-destroy   | right  | steal destroy 5              | locked unlocks"
  "held-at-start   | right  | held_at_start                | locked unlocks"
  "churn-at-start  | right  | churn_before_start           | locked unlocks"
  "xi-slaves       | right  | xi_slaves                    | :"
  "xi-new-keyboard | right  | xi_new_keyboard              | locked unlocks"
)

# The attacks on what the cover shows, a block of their own.
cover_rows=(
  "shape-empty     | right  | cover_attack shape-empty     | locked unlocks"
  "shape-holed     | right  | cover_attack shape-holed     | locked unlocks"
  "redirect        | right  | cover_attack redirect        | locked unlocks"
  "redirect-root   | right  | cover_attack redirect-root   | locked unlocks"
  "grab-unmap      | right  | cover_attack grab-unmap      | locked unlocks"
  "unmap-loop      | right  | cover_attack unmap-loop      | locked unlocks"
  "resize-loop     | right  | cover_attack resize-loop     | locked unlocks"
  "move-loop       | right  | cover_attack move-loop       | locked unlocks"
  "reparent-loop   | right  | cover_attack reparent-loop   | locked unlocks"
  "draw            | right  | cover_attack draw            | locked unlocks"
  "draw-loop       | right  | cover_attack draw-loop       | locked unlocks"
  "properties      | right  | cover_properties             | locked unlocks"
  "destroyed       | right  | cover_attack destroy         | locked unlocks"
  "holder-shape    | right  | cover_attack holder-shape-empty | locked unlocks"
  "holder-unmap    | right  | cover_attack holder-unmap-loop  | locked unlocks"
  "holder-destroy  | right  | cover_attack holder-destroy  | locked unlocks"
  "overlay-shape   | right  | cover_attack overlay-shape-empty | locked unlocks"
  "overlay-unmap   | right  | cover_attack overlay-unmap-loop  | locked unlocks"
)
rows+=("${cover_rows[@]}")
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
  "${attack_rows[@]}"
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
run_second_copy_rows
echo "lock tier: $failures failures in $((($(now_ms) - started) / 1000)) s"
[ $failures -eq 0 ]
