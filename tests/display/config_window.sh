#!/usr/bin/env bash
# The display tier of the configuration dialog: the real `kavrin /c` on an Xvfb server, once
# without a window manager and once under openbox. Each row starts it, finds its window by the
# dialog's title, does one thing and checks one outcome: the dialog's face and caption on the
# screen at the window's place, Escape ending it with exit code 1 within a second, the WAVE box
# and OK writing control.ini, and (under openbox) a drag by the caption moving the dialog so
# that its buttons answer at the new place; help opened over the change-password dialog and
# closed leaving both dialogs as they were; Tab Tab Tab, Space and Return writing Password
# Protected; the wheel scrolling help and back; the system menu's Close, opened by a click on
# its box, ending it; the menu opened by Alt+Space, left by Escape, and its Close by Alt+Space
# and C, the dialog's and help's. Last, with the desktop's Xft.dpi at 192, the dialog comes up
# twice its size and still shows its face and caption.
#   tests/display/config_window.sh [BUILD_DIR]   (default: build)
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
tier="configuration window"
source "$here/server.sh"
kavrin=$(kavrin_executable "$build")
title='ORVELLA TM ORIGINAL SCREEN SAVER'

require_tools Xvfb xdotool import convert openbox xprop xrdb
require_built "$kavrin"

program_pid=
make_work program_pid
saver_environment

row_label() { echo "$mode/$row_name"; }

# Starts `kavrin /c` with a fresh control.ini folder and waits up to two seconds for its
# window; X and Y are then the dialog's place on the screen.
start_dialog() {
  rm -rf "$XDG_CONFIG_HOME"
  mkdir -p -m 0700 "$XDG_CONFIG_HOME"
  xdotool mousemove 1000 700
  "$kavrin" /c >"$work/program.out" 2>"$work/program.err" &
  program_pid=$!
  local deadline=$(($(now_ms) + 2000))
  window=
  until window=$(xdotool search --name "^$title\$" 2>/dev/null | head -n1) && [ -n "$window" ]; do
    [ "$(now_ms)" -lt $deadline ] || { fail "no window titled '$title'"; return 1; }
    sleep 0.05
  done
  sleep 0.3
  place
}

place() { eval "$(xdotool getwindowgeometry --shell "$window")"; }

# The colour of one screen pixel, as #RRGGBB.
pixel() {
  convert "$work/shot.png" -crop "1x1+$1+$2" +repage -depth 8 txt:- |
    grep -o '#[0-9A-F]\{6\}' | head -n1
}
# How many pixels of the colour lie in the rectangle (x y width height colour).
count_colour() {
  convert "$work/shot.png" -crop "$3x$4+$1+$2" +repage -depth 8 txt:- | grep -c "$5"
}
screenshot() { timeout 10 import -window root "$work/shot.png" || fail "no screenshot"; }

# The dialog's grey face and its navy caption with white title text, at the window's place.
expect_shown() {
  screenshot
  [ "$WIDTH" -gt 200 ] && [ "$HEIGHT" -gt 150 ] || fail "the window is ${WIDTH}x${HEIGHT}"
  local face caption text
  face=$(pixel $((X + WIDTH / 2)) $((Y + HEIGHT - 12)))
  [ "$face" = '#C0C0C0' ] || fail "the dialog's face is $face at its place"
  caption=$(count_colour $((X + 24)) $((Y + 5)) $((WIDTH - 30)) 14 '#000080')
  text=$(count_colour $((X + 24)) $((Y + 5)) $((WIDTH - 30)) 14 '#FFFFFF')
  [ "$caption" -gt 2000 ] || fail "only $caption navy caption pixels"
  [ "$text" -gt 150 ] || fail "only $text white pixels of the caption's title"
  local outside
  outside=$(pixel $((X + WIDTH + 20)) $((Y + HEIGHT / 2)))
  [ "$outside" != '#C0C0C0' ] || fail "grey beyond the window's right edge"
}

# The program ends within a second of $acted with exit code 1 (a configuration run's).
expect_ends() { expect_exit "$program_pid" 1 1000 "$acted" "the input" && program_pid=; }

expect_wave_off() {
  grep -qx 'WAVE=0' "$XDG_CONFIG_HOME/kavrin/control.ini" 2>/dev/null ||
    fail "control.ini has no WAVE=0: $(cat "$XDG_CONFIG_HOME/kavrin/control.ini" 2>&1)"
}

# The dialog's own points, from its template at 96 dpi's 6 by 13 base units, in the window
# (4 pixels of frame, 18 of caption): the WAVE box, OK and Cancel.
click_at() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.2; }
wave_then_ok() { click_at 30 45; click_at 173 43; }

# Drags the caption 200 to the right and 250 down; the window and the dialog follow.
drag() {
  local from_x=$((X + 150)) from_y=$((Y + 12)) was_x=$X was_y=$Y
  xdotool mousemove $from_x $from_y mousedown 1 sleep 0.2 mousemove $((from_x + 50)) \
    $((from_y + 50)) sleep 0.2 mousemove $((from_x + 200)) $((from_y + 250)) sleep 0.2 mouseup 1
  sleep 0.5
  place
  [ "$X" -eq $((was_x + 200)) ] && [ "$Y" -eq $((was_y + 250)) ] ||
    fail "dragged from $was_x,$was_y to $X,$Y"
}
cancel() { click_at 248 43; }

# The window's size at the standard 96 dpi, kept; at 192 dpi, twice that or a little more in
# both ways: there the outline face's base units are doubled, which are wider and taller than
# the bitmap face's at 96 dpi (7 by 14 pixels against 6 by 13).
expect_size() {
  if [ $mode != high-density ]; then
    base_width=$WIDTH base_height=$HEIGHT
    return
  fi
  local w=$((WIDTH * 100 / base_width)) h=$((HEIGHT * 100 / base_height))
  [ $w -ge 200 ] && [ $w -le 240 ] && [ $h -ge 200 ] && [ $h -le 240 ] ||
    fail "at 192 dpi the window is ${WIDTH}x${HEIGHT}, at 96 it was ${base_width}x${base_height}"
}

# name     | action                          | checks
rows=(
  "shown     | :                               | shown size"
  "escape    | xdotool key Escape              | ends"
  "wave-ok   | wave_then_ok                    | ends wave_off"
  "dragged   | drag; expect_shown; acted=\$(now_ms); cancel | ends"
)

# --- what the help window covered, and the dialog's own keys ------------------------------

# The configuration's part of the screen (the dialog's place) in a picture of its own.
dialog_picture() { screenshot && convert "$work/shot.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$1"; }

# Password Protected by Tab Tab Tab and Space, Set Password..., and help over both dialogs by
# F1; its Escape closes it. What it covered must show as it was before help opened, at once and
# without any other input: at most a few hundred pixels may differ (a caret's blink).
help_then_escape() {
  xdotool key Tab Tab Tab space alt+s
  sleep 0.5
  dialog_picture "$work/before.png" || return
  xdotool key F1
  local deadline=$(($(now_ms) + 2000))
  until xdotool search --name '^KAVRIN Help$' >/dev/null 2>&1; do
    [ "$(now_ms)" -lt $deadline ] || { fail "no help window"; return 1; }
    sleep 0.05
  done
  sleep 0.5
  dialog_picture "$work/help.png" || return
  xdotool key Escape
  sleep 0.5
  dialog_picture "$work/after.png"
}

# The picture before the row's action, while it showed (help.png) and after it was undone: the
# action changed more than 10,000 pixels, and undoing it left fewer than 300 changed.
expect_restored() {
  local changed differ
  changed=$(compare -metric AE "$work/before.png" "$work/help.png" null: 2>&1)
  differ=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)
  echo "     changed: $changed pixels; undone: $differ differ"
  [ "${changed%%.*}" -gt 10000 ] 2>/dev/null || fail "only $changed pixels changed"
  [ "${differ%%.*}" -lt 300 ] 2>/dev/null || fail "$differ pixels still differ once undone"
}

# Help over the change-password dialog, found by its title; X and Y are then help's place.
help_over_password() {
  xdotool key Tab Tab Tab space alt+s
  sleep 0.5
  xdotool key F1
  sleep 0.8
  local help
  help=$(xdotool search --name '^KAVRIN Help$' 2>/dev/null | head -n1)
  [ -n "$help" ] || { fail "no help window"; return 1; }
  window=$help
  place
}

# Help over the change-password dialog, and the wheel turned towards the user over it: its page
# scrolls (its body changes), and turned back it shows the first page again.
help_wheel() {
  help_over_password || return
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  sleep 0.3
  dialog_picture "$work/before.png" || return
  xdotool click 5
  sleep 0.5
  dialog_picture "$work/help.png" || return
  xdotool click 4
  sleep 0.5
  dialog_picture "$work/after.png"
}

# Tab Tab Tab to Password Protected, Space checks it, and Return chooses OK, the dialog's
# default: the setting is written.
expect_protected() {
  grep -qx 'PWProtected=1' "$XDG_CONFIG_HOME/kavrin/control.ini" 2>/dev/null ||
    fail "control.ini has no PWProtected=1: $(cat "$XDG_CONFIG_HOME/kavrin/control.ini" 2>&1)"
}

rows+=(
  "help-closed | help_then_escape              | restored"
  "tab-space-return | xdotool key Tab Tab Tab space Return | ends protected"
  "help-wheel  | help_wheel                    | restored"
  "menu-box    | click_at 12 12; xdotool key c  | ends"
)

# --- the system menu from the keyboard ----------------------------------------------------

# Alt+Space shows the system menu over the dialog and Escape takes it away again, leaving the
# dialog as it was (expect_restored); then Alt+Space and C, its Close, end the dialog as Cancel.
menu_then_escape() {
  dialog_picture "$work/before.png" || return
  xdotool key alt+space
  sleep 0.5
  dialog_picture "$work/help.png" || return
  xdotool key Escape
  sleep 0.5
  dialog_picture "$work/after.png"
}
menu_close() { xdotool key alt+space; sleep 0.5; xdotool key c; }

# The help window's system menu the same way, help over the change-password dialog: its Close
# ends help alone.
help_menu() {
  help_over_password || return
  menu_then_escape
  menu_close
  sleep 0.5
}
expect_help_closed() {
  ! xdotool search --name '^KAVRIN Help$' >/dev/null 2>&1 || fail "help is still up"
  kill -0 "$program_pid" 2>/dev/null || fail "the dialog ended with help"
}

rows+=(
  "menu-keys   | menu_then_escape; acted=\$(now_ms); menu_close | ends restored"
  "help-menu   | help_menu                     | restored help_closed"
)

started=$(now_ms)
for mode in bare openbox high-density; do
  start_xvfb
  [ $mode = openbox ] && start_window_manager
  [ $mode = high-density ] && echo 'Xft.dpi: 192' | xrdb -merge
  for row in "${rows[@]}"; do
    IFS='|' read -r row_name action checks <<<"$row"
    row_name=$(echo $row_name)
    # Without a window manager nobody moves a window that asks to be dragged.
    [ $mode = bare ] && [ "$row_name" = dragged ] && continue
    # The clicks land on the template's points at 96 dpi.
    [ $mode = high-density ] && [[ ! $row_name =~ ^(shown|escape)$ ]] && continue
    echo "  [$mode] configuration $row_name"
    start_dialog || { stop_pid "$program_pid"; program_pid=; continue; }
    acted=$(now_ms)
    eval "$action"
    for check in $checks; do "expect_$check"; done
    stop_pid "$program_pid"
    program_pid=
  done
  stop_server
done
echo "configuration window: $failures failures in $((($(now_ms) - started) / 1000)) s"
[ $failures -eq 0 ]
