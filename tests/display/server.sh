# What the display tier's scripts share: stopping a process they started, waiting for one to
# end, the clock in milliseconds, and an Xvfb server of their own on a free display.
# Sourced, not run: it defines functions only. The caller keeps its files in $work.

stop_pid() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null && { timeout 2 tail --pid="$pid" -f /dev/null || kill -9 "$pid"; }
  wait "$pid" 2>/dev/null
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

# start_xvfb TIER: a 1024 × 768 server on the display it picks itself; sets xvfb_pid and
# DISPLAY, or says which tier could not start one and exits.
start_xvfb() {
  local tier=$1 waited=0
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$work/display" \
    2>"$work/xvfb.log" &
  xvfb_pid=$!
  until [ -s "$work/display" ]; do
    sleep 0.05
    waited=$((waited + 1))
    if [ $waited -ge 100 ]; then
      echo "$tier: Xvfb did not start" >&2
      cat "$work/xvfb.log" >&2
      exit 1
    fi
  done
  disown "$xvfb_pid"
  export DISPLAY=:$(head -n1 "$work/display")
}
