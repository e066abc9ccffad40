#!/usr/bin/env bash
# CPU on a real X server path: on a 1920 x 1080 Xvfb, runs each program for a measuring window
# (20 s unless told) after a short settling time, and prints its CPU and the X server's as a
# share of one core (utime + stime from /proc), with the program's peak resident memory.
# Programs: the present floor (bench/present_floor), `kavrin /s`, and, when Debian's
# xscreensaver-data-extra is installed, its walking sprite `noseguy -root` as a reference.
#   bench/display_cpu.sh [BUILD_DIR] [SECONDS]   (default: build, 20)
# Not run by CI.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-20}
settle=2
source "$root/scripts/paths.sh"
kavrin=$(kavrin_executable "$build")
noseguy=/usr/libexec/xscreensaver/noseguy

[ -x "$kavrin" ] || { echo "display_cpu: $kavrin is not built" >&2; exit 1; }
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

Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "display_cpu: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config SDL_VIDEODRIVER=x11
mkdir -p -m 0700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
ticks=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }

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
  program_before=$(cpu_ticks "$program_pid")
  server_before=$(cpu_ticks "$xvfb_pid")
  start=$(date +%s%N)
  sleep "$seconds"
  program_after=$(cpu_ticks "$program_pid")
  server_after=$(cpu_ticks "$xvfb_pid")
  end=$(date +%s%N)
  rss=$(awk '/VmHWM/ {printf "%.1f MiB", $2 / 1024}' "/proc/$program_pid/status" 2>/dev/null)
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  program_pid=
  awk -v name="$name" -v p=$((program_after - program_before)) \
    -v s=$((server_after - server_before)) -v t="$ticks" -v ns=$((end - start)) -v rss="$rss" \
    'BEGIN {
       wall = ns / 1e9
       printf "%-22s %9.2f %% %9.2f %% %9.2f %%   %s\n", name, 100 * p / t / wall,
              100 * s / t / wall, 100 * (p + s) / t / wall, rss
     }'
}

printf '%-22s %11s %11s %11s   %s\n' "program (${seconds} s)" "own CPU" "X server" "together" \
  "peak RSS"
measure "present floor" "$work/present_floor"
measure "kavrin /s" "$kavrin" /s
if [ -x "$noseguy" ]; then
  measure "noseguy -root" "$noseguy" -root
else
  printf '%-22s %s\n' "noseguy -root" "not installed (Debian package xscreensaver-data-extra)"
fi
