#!/usr/bin/env bash
# CPU on a real X server path: on an Xvfb (1920 x 1080 unless told), runs each program for a
# measuring window (20 s unless told) after a short settling time, the programs one after the
# other in each of a few rounds (three unless told), and prints its CPU and the X server's as a
# share of one core (run time of every thread from /proc/PID/task/*/schedstat), with the
# program's peak resident memory, and each round's ratios to the walking sprite's own + X.
# Programs: the present floor (bench/present_floor: SDL's window surface), the MIT-SHM floor
# (bench/present_floor/shm_floor.cpp), `kavrin /s`, and, when Debian's xscreensaver-data-extra
# is installed, its walking sprite `noseguy -root` as the reference; with OTHER_BUILD, that
# build's `kavrin /s` too, in the same rounds (a before and after).
#   bench/display_cpu.sh [BUILD_DIR] [SECONDS] [ROUNDS] [WIDTHxHEIGHT] [OTHER_BUILD]
#   (default: build, 20, 3, 1920x1080, none)
# Not run by CI.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-20}
rounds=${3:-3}
size=${4:-1920x1080}
other=${5:-}
settle=2
source "$root/scripts/paths.sh"
kavrin=$(kavrin_executable "$build")
noseguy=/usr/libexec/xscreensaver/noseguy

[ -x "$kavrin" ] || { echo "display_cpu: $kavrin is not built" >&2; exit 1; }
if [ -n "$other" ]; then
  other_kavrin=$(kavrin_executable "$other")
  [ -x "$other_kavrin" ] || { echo "display_cpu: $other_kavrin is not built" >&2; exit 1; }
fi
command -v Xvfb >/dev/null || { echo "display_cpu: Xvfb is not installed" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

c++ -O2 -std=c++20 "$root/bench/present_floor/present_floor.cpp" \
  $(pkg-config --cflags --libs sdl2) -o "$work/present_floor" ||
  { echo "display_cpu: cannot build the present floor" >&2; exit 1; }
c++ -O2 -std=c++20 "$root/bench/present_floor/shm_floor.cpp" -lX11 -lXext -o "$work/shm_floor" ||
  { echo "display_cpu: cannot build the MIT-SHM floor" >&2; exit 1; }

Xvfb -displayfd 3 -screen 0 "${size}x24" -noreset -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "display_cpu: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config SDL_VIDEODRIVER=x11
mkdir -p -m 0700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"

# Nanoseconds every thread of a process has run so far.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{sum += $1} END {printf "%.0f\n", sum}'; }

measure() {
  local name=$1
  shift
  "$@" >/dev/null 2>&1 &
  program_pid=$!
  sleep "$settle"
  if ! kill -0 "$program_pid" 2>/dev/null; then
    printf '%-22s %s\n' "$name" "ended before the measurement"
    program_pid=
    return
  fi
  local program_before server_before program_after server_after start end rss
  program_before=$(cpu_ns "$program_pid")
  server_before=$(cpu_ns "$xvfb_pid")
  start=$(date +%s%N)
  sleep "$seconds"
  program_after=$(cpu_ns "$program_pid")
  server_after=$(cpu_ns "$xvfb_pid")
  end=$(date +%s%N)
  rss=$(awk '/VmHWM/ {printf "%.1f MiB", $2 / 1024}' "/proc/$program_pid/status" 2>/dev/null)
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  program_pid=
  local own server
  own=$(awk -v p=$((program_after - program_before)) -v ns=$((end - start)) \
    'BEGIN {printf "%.3f", 100 * p / ns}')
  server=$(awk -v s=$((server_after - server_before)) -v ns=$((end - start)) \
    'BEGIN {printf "%.3f", 100 * s / ns}')
  own_cpu[$name]=$own
  server_cpu[$name]=$server
  awk -v name="$name" -v own="$own" -v server="$server" -v rss="$rss" 'BEGIN {
    printf "%-22s %9.2f %% %9.2f %% %9.2f %%   %s\n", name, own, server, own + server, rss
  }'
}

# Each program's own and own + X as multiples of the walking sprite's own + X in this round.
ratios() {
  local reference=noseguy\ -root name
  [ -n "${own_cpu[$reference]:-}" ] || return 0
  for name in "kavrin /s" "other kavrin /s" "present floor" "MIT-SHM floor"; do
    [ -n "${own_cpu[$name]:-}" ] || continue
    awk -v name="$name" -v own="${own_cpu[$name]}" -v server="${server_cpu[$name]}" \
      -v base="$(awk -v a="${own_cpu[$reference]}" -v b="${server_cpu[$reference]}" \
        'BEGIN {print a + b}')" 'BEGIN {
        if (base > 0) printf "  %-20s own %.2f x, own + X %.2f x noseguy'"'"'s own + X\n", name,
          own / base, (own + server) / base
      }'
  done
}

declare -A own_cpu server_cpu
for round in $(seq "$rounds"); do
  own_cpu=()
  server_cpu=()
  echo "round $round of $rounds, $size"
  printf '%-22s %11s %11s %11s   %s\n' "program (${seconds} s)" "own CPU" "X server" "together" \
    "peak RSS"
  measure "present floor" "$work/present_floor"
  measure "MIT-SHM floor" "$work/shm_floor"
  measure "kavrin /s" "$kavrin" /s
  [ -z "$other" ] || measure "other kavrin /s" "$other_kavrin" /s
  if [ -x "$noseguy" ]; then
    measure "noseguy -root" "$noseguy" -root
  else
    printf '%-22s %s\n' "noseguy -root" "not installed (Debian package xscreensaver-data-extra)"
  fi
  ratios
done
