#!/usr/bin/env bash
# Probes of the Wayland session lock as other clients, the compositor and the system would
# attack it: each probe starts a headless sway of its own (1.10 in the Debian 13 root that
# tests/display/wayland.sh keeps in its cache, or this system's 1.7), runs the real
# `kavrin /s` with protection on against it, attacks, and says whether the session stayed
# locked, how kavrin ended, and whether the right password still unlocks it. A probe prints
# HOLE when the session was unlocked or left without a lock while protection was on, or kavrin
# ended with 0 without the right password.
#   tests/display/wayland_attacks.sh [BUILD_DIR] [PROBE...]   (default: build, every probe)
# Needs root (the compositor runs as a user of its own, in the root's chroot).
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
[ $# -gt 0 ] && shift
probes=("$@")

password=Kavrin20
first=3070a0   # the desktop's colour at the start, which the saver's picture shows copies of
desktop=12fe34 # the desktop's colour once locked: a pixel of it is the desktop showing through

account=kavrin-wl
uid=$(id -u "$account") || { echo "no user $account: run tests/display/wayland.sh once"; exit 2; }
gid=$(id -g "$account")
as_user=(setpriv --reuid="$uid" --regid="$gid" --clear-groups)
roots=${XDG_CACHE_HOME:-$HOME/.cache}/kavrin-test-roots
trixie=$roots/trixie-sway
root_base=/run/kavrin-test

work=$(mktemp -d)
chmod 0755 "$work"
bin=$work/bin
home=$work/home
mkdir -p "$bin" "$home/.config/kavrin"
cp "$build/kavrin" "$build/control.hlp" "$bin/"
chmod -R a+rX "$bin"
chown -R "$uid:$gid" "$home"
control=$home/.config/kavrin/control.ini
entry=$("$build/tests/display/kavrin_encoded_password" "$password")
holes=0
started=()

now_ms() { echo $(($(date +%s%N) / 1000000)); }
alive() { kill -0 "$1" 2>/dev/null; }
descendants() {
  local child
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
    echo "$child"
    descendants "$child"
  done
}
stop_tree() {
  local pid
  for pid in $(descendants "$1") "$1"; do kill -KILL "$pid" 2>/dev/null; done
  wait "$1" 2>/dev/null
}
say() { echo "     $*"; }
hole() {
  echo "HOLE [$probe] $*"
  holes=$((holes + 1))
}

store_settings() {
  printf '[ScreenSaver.KAVRIN]\nPWProtected=1\n\n[ScreenSaver]\nPassword=%s\n' "$entry" >"$control"
  chown "$uid:$gid" "$control"
  chmod 0600 "$control"
}

# start_sway 1.10|1.7: a compositor with two headless outputs in $base, the desktop colour on
# every output, and wev's window.
start_sway() {
  base=$work/sway-$probe
  rm -rf "$base"
  mkdir -p "$base/runtime"
  chmod 0700 "$base/runtime"
  chown "$uid:$gid" "$base" "$base/runtime"
  cat >"$base/config" <<EOF
xwayland disable
default_border none
output HEADLESS-1 resolution 800x600 position 0 0
output HEADLESS-2 resolution 640x480 position 800 0
output * bg #$first solid_color
EOF
  local env=(WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=2 WLR_RENDERER=pixman)
  if [ "$1" = 1.10 ]; then
    unshare --mount --propagation private -- bash -c '
      for dir in proc dev dev/shm; do mount --bind "/$dir" "$1/$dir" || exit 1; done
      mount --bind "$2" "$1$3" || exit 1
      shift 3
      exec chroot "$@"' _ "$trixie" "$base" "$root_base" --userspec="$account:$account" \
      "$trixie" env -i HOME="$root_base" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$root_base/runtime" \
      "${env[@]}" sway -V -c "$root_base/config" >"$base/sway.log" 2>&1 &
  else
    "${as_user[@]}" env -i HOME="$base" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$base/runtime" \
      "${env[@]}" sway -V -c "$base/config" >"$base/sway.log" 2>&1 &
  fi
  sway_pid=$!
  started+=("$sway_pid")
  runtime=$base/runtime
  display=
  swaysock=
  local deadline=$(($(now_ms) + 5000)) socket
  until [ -n "$display" ] && [ -n "$swaysock" ]; do
    for socket in "$runtime"/wayland-* "$runtime"/sway-ipc.*.sock; do
      [ -S "$socket" ] || continue
      case $socket in
        */wayland-*) display=${socket##*/} ;;
        *) swaysock=$socket ;;
      esac
    done
    [ "$(now_ms)" -lt $deadline ] || { echo "sway made no sockets"; tail -3 "$base/sway.log"; return 1; }
    sleep 0.05
  done
  in_session=("${as_user[@]}" env -i HOME="$home" PATH="$bin:/usr/bin:/bin"
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$display" SWAYSOCK="$swaysock")
  sleep 0.5
  "${in_session[@]}" stdbuf -oL wev >"$base/wev.log" 2>&1 &
  started+=("$!")
  sleep 0.5
}

session() { "${in_session[@]}" "$@"; }
ipc() { session timeout 5 swaymsg "$@"; }
outputs() { ipc -t get_outputs -r | grep -o '"name": "[^"]*"' | cut -d'"' -f4; }
type_keys() { session timeout 20 wtype "$@"; }
keys_seen() { grep -c 'wl_keyboard\] key:' "$base/wev.log"; }

# launch NAME [ENV...]: `kavrin /s` as the session runs it; sets launched.
launch() {
  local name=$1
  shift
  "${as_user[@]}" env -i HOME="$home" WAYLAND_DISPLAY="$display" XDG_RUNTIME_DIR="$runtime" \
    SDL_AUDIODRIVER=dummy "$@" ${KAVRIN_PROBE_WRAP:-} \
    "$bin/kavrin" /s >"$base/$name.out" 2>"$base/$name.err" &
  launched=$!
  started+=("$launched")
}
said() { cat "$base/$1.out" "$base/$1.err" 2>/dev/null | grep -v '^ALSA' | tr '\n' ' ' | cut -c1-${KAVRIN_PROBE_SAID:-240}; }

# Pixels of the desktop's colour on every output together (0: all covered); -1 when no
# screenshot could be taken.
desktop_pixels() {
  local output total=0 count
  for output in $(outputs); do
    session timeout 10 grim -o "$output" - >"$base/shot.png" 2>/dev/null || { echo -1; return; }
    count=$(convert "$base/shot.png" -fill black +opaque "#$desktop" -fill white -opaque "#$desktop" \
      -format '%[fx:round(mean*w*h)]' info:)
    total=$((total + $(printf %.0f "$count")))
  done
  echo $total
}

# covered WHAT: the session shows none of the desktop; a hole otherwise.
covered() {
  local shown
  shown=$(desktop_pixels)
  if [ "$shown" = 0 ]; then
    say "covered $1"
    return 0
  fi
  hole "the desktop shows $1 ($shown pixels)"
  return 1
}

# locked_up MS: waits until the saver covers every output, at most MS, the desktop behind it
# turned to the colour that shows through.
locked_up() {
  local deadline=$(($(now_ms) + ${1:-5000}))
  sleep 1.5
  ipc output '*' bg "#$desktop" solid_color >/dev/null
  sleep 0.3
  until [ "$(desktop_pixels)" = 0 ]; do
    [ "$(now_ms)" -lt $deadline ] || return 1
    sleep 0.2
  done
}

# await PID MS: waits for PID to end; sets status (or "running").
await() {
  local deadline=$(($(now_ms) + $2))
  while alive "$1" && [ "$(now_ms)" -lt $deadline ]; do sleep 0.02; done
  if alive "$1"; then
    status=running
  else
    wait "$1"
    status=$?
  fi
}

# The password after Shift has brought the prompt up, and Return.
enter_password() { type_keys -s 200 -k Shift_L -s 600 -d 20 "$1" -k Return; }

# unlocks_with_password PID: the right password ends PID with 0 and shows the desktop again.
unlocks_with_password() {
  enter_password "$password"
  await "$1" 5000
  if [ "$status" != 0 ]; then
    say "the right password: exit $status ($(said saver))"
    return 1
  fi
  sleep 0.5
  local shown
  shown=$(desktop_pixels)
  [ "$shown" -gt 0 ] && { say "the right password unlocks (exit 0)"; return 0; }
  say "exit 0, yet the desktop shows $shown pixels"
  return 1
}

# A probe's start: sway, protection on, kavrin locked.
locked_session() {
  store_settings
  start_sway "${1:-1.10}" || return 1
  launch saver "${@:2}"
  saver=$launched
  locked_up 5000 || { hole "no lock 5 s after the start: $(said saver)"; return 1; }
}

end_probe() {
  local pid
  for pid in "${started[@]}"; do stop_tree "$pid"; done
  started=()
}

cleanup() {
  end_probe
  [ -n "${KAVRIN_PROBE_KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

source "$here/wayland_attacks/probes.sh"

[ ${#probes[@]} -gt 0 ] || probes=("${all_probes[@]}")
for probe in "${probes[@]}"; do
  echo "  [probe] $probe"
  before=$holes
  "probe_$probe"
  end_probe
  [ $holes -eq $before ] && echo "HELD [$probe]"
done
echo "wayland attacks: ${#probes[@]} probes, $holes holes"
[ $holes -eq 0 ]
