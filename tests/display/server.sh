# What the display tier's scripts share: the build's paths, the checks that their tools are
# installed and their programs built, counting failures, a work folder that goes when the
# script ends, the saver's folders and SDL's drivers set for a run, an Xvfb server of their own
# on a free display with openbox on it when asked, stopping a process they started, and
# waiting for one to end with its exit code.
# Sourced, not run: it defines functions only. Before sourcing, the caller sets $tier (its name
# in messages); it keeps its files in $work (make_work) and defines row_label, which prints the
# name of the row that runs, for the failures.

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/paths.sh"

xvfb_pid=
wm_pid=
failures=0

# fail MESSAGE...: one failure of the row that runs.
fail() {
  echo "FAIL [$(row_label)] $*"
  failures=$((failures + 1))
}

# Says which tier cannot run, and why, and ends the script.
give_up() {
  echo "$tier: $*" >&2
  exit 1
}

# require_tools TOOL...: each one is on the PATH.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || give_up "$tool is not installed"
  done
}

# require_built FILE...: each one is there (the build made it).
require_built() {
  local file
  for file in "$@"; do
    [ -e "$file" ] || give_up "$file is not built"
  done
}

# make_work [NAME...]: $work, a folder of this run's own. When the script ends, the processes
# whose ids the variables or arrays NAME hold then are stopped, in that order, then at_exit
# runs if the script defines it, then the server stops and the folder goes.
make_work() {
  work=$(mktemp -d)
  stopped_at_exit=("$@")
  trap leave_work EXIT
}

leave_work() {
  local name pid
  for name in "${stopped_at_exit[@]}"; do
    local all="$name[@]"
    for pid in "${!all}"; do stop_pid "$pid"; done
  done
  if declare -F at_exit >/dev/null; then at_exit; fi
  stop_server
  rm -rf "$work"
}

# saver_environment [AUDIO]: the saver's profile and instance lock in folders of $work, and SDL
# on the X server with the audio driver AUDIO (default dummy: no sound).
saver_environment() {
  export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
  mkdir -p -m 0700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
  export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=${1:-dummy}
}

stop_pid() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null && { timeout 2 tail --pid="$pid" -f /dev/null || kill -9 "$pid"; }
  wait "$pid" 2>/dev/null
  return 0
}

# Alive and not a zombie (an orphan's zombie may never be reaped here).
alive() {
  local state
  state=$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "${state:0:1}" != Z ]
}

descendants() {
  local child
  for child in $(pgrep -P "$1"); do
    echo "$child"
    descendants "$child"
  done
}

# Stops PID and then whatever it started that outlived it.
stop_tree() {
  local tree pid
  tree=$(descendants "$1")
  stop_pid "$1"
  for pid in $tree; do alive "$pid" && kill -KILL "$pid" 2>/dev/null; done
  return 0
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# await_exit PID MS SINCE: waits until the child PID has ended, at most MS milliseconds after
# SINCE (a now_ms value), and reaps it: exit_status is then its exit code. Returns 1, with the
# child still running, when it did not end in time.
await_exit() {
  local pid=$1 ms=$2 since=$3
  while kill -0 "$pid" 2>/dev/null && [ $(($(now_ms) - since)) -lt "$ms" ]; do sleep 0.01; done
  kill -0 "$pid" 2>/dev/null && return 1
  wait "$pid"
  exit_status=$?
}

# expect_exit PID CODE MS SINCE WHAT: the child PID ends with exit code CODE (any: whatever
# code) within MS milliseconds of SINCE, when WHAT was done; says how long it took and with
# which code. A failure otherwise; returns 1, with the child still running, when it did not end.
expect_exit() {
  local pid=$1 code=$2 ms=$3 since=$4 what=$5
  if ! await_exit "$pid" "$ms" "$since"; then
    fail "still running $ms ms after $what"
    return 1
  fi
  echo "     ended $(($(now_ms) - since)) ms after $what, exit code $exit_status"
  [ "$code" = any ] || [ "$exit_status" -eq "$code" ] ||
    fail "exit code $exit_status after $what, not $code"
  return 0
}

# start_xvfb [WIDTHxHEIGHT]: a server of that size (default 1024 × 768) on the display it picks
# itself (-displayfd: one no other server holds); sets xvfb_pid and DISPLAY.
start_xvfb() {
  local waited=0 size=${1:-1024x768}
  rm -f "$work/display"
  # KAVRIN_XVFB_ARGS adds to the server's arguments (-extension Composite: a server without it).
  # shellcheck disable=SC2086
  Xvfb -displayfd 3 -screen 0 "${size}x24" -noreset -nolisten tcp ${KAVRIN_XVFB_ARGS:-} 3>"$work/display" \
    2>"$work/xvfb.log" &
  xvfb_pid=$!
  until [ -s "$work/display" ]; do
    sleep 0.05
    waited=$((waited + 1))
    [ $waited -lt 100 ] || give_up "Xvfb did not start: $(cat "$work/xvfb.log")"
  done
  disown "$xvfb_pid"
  export DISPLAY=:$(head -n1 "$work/display")
}

# openbox on the server, once it says it manages the screen; sets wm_pid.
start_window_manager() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  local waited=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    sleep 0.05
    waited=$((waited + 1))
    [ $waited -lt 100 ] || give_up "openbox did not start"
  done
}

# The window manager, if one runs, and the server.
stop_server() {
  stop_pid "$wm_pid"
  wm_pid=
  stop_pid "$xvfb_pid"
  xvfb_pid=
}
