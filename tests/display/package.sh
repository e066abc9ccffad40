#!/usr/bin/env bash
# The Debian package: built from a build folder with `cpack -G DEB`, its name, fields and exact
# file list checked in a root of its own (dpkg -x), then installed on this machine with dpkg -i
# and tried there: --version of the program and of the daemons' two entries to it, `kavrin /s`
# on an Xvfb server (the cover takes the keyboard grab, the fighters show over the desktop,
# SIGTERM ends it with exit code 0), the installed help file opened from `kavrin /c`, the
# manual page through man -l, the desktop entry through desktop-file-validate and the
# xscreensaver settings file through xmllint. Last, dpkg -r must take it all away again.
# Installing needs root and changes the machine: CI runs it as root on a machine of its own.
#   tests/display/package.sh [BUILD_DIR]   (default: build)
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd) || { echo "package: no build folder ${1:-}" >&2; exit 1; }
tier=package
source "$here/server.sh"
rival=$build/tests/display/kavrin_rival
screen_compare=$build/tests/display/kavrin_screen_compare
dialog_title='ORVELLA TM ORIGINAL SCREEN SAVER'

require_tools cpack dpkg dpkg-deb dpkg-shlibdeps desktop-file-validate xmllint man groff Xvfb \
  xdotool import convert display identify compare
require_built "$rival" "$screen_compare"
[ "$(id -u)" -eq 0 ] || give_up "installing the package needs root; run this on a machine you may change"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
[ -n "$version" ] || give_up "$build has no project version in its cache"

program_pid=
installed=
make_work program_pid
at_exit() { [ -z "$installed" ] || dpkg -r kavrin >/dev/null 2>&1; }
saver_environment

passed=0
step=
row_label() { echo "$step"; }
# check STEP COMMAND...: one check, counted; COMMAND calls fail for each fault it finds.
check() {
  step=$1
  shift
  local before=$failures
  echo "  [package] $step"
  "$@"
  [ $failures -gt $before ] || passed=$((passed + 1))
}

# --- the package file --------------------------------------------------------------------

deb=
build_package() {
  (cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 ||
    { fail "cpack failed: $(tail -n 5 "$work/cpack.log")"; return; }
  deb=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$work/cpack.log")
  [ "$deb" = "$build/kavrin_${version}_${arch}.deb" ] ||
    fail "the package is '$deb', not $build/kavrin_${version}_${arch}.deb"
  [ -f "$deb" ] || { fail "no package file"; deb=; }
}

field() { dpkg-deb -f "$deb" "$1"; }

expect_fields() {
  [ "$(field Package)" = kavrin ] || fail "Package is '$(field Package)'"
  [ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
  [ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
  [ -n "$(field Maintainer)" ] || fail "no Maintainer"
  [ "$(field Section)" = x11 ] || fail "Section is '$(field Section)'"
  local depends needed
  depends=$(field Depends)
  for needed in libc6 libsdl2-2.0-0 libx11-6 libxrandr2 libfreetype6 libfontconfig1 \
                fonts-dejavu-core xfonts-75dpi xfonts-100dpi; do
    [[ ", $depends," =~ ,\ $needed[\ ,] ]] || fail "Depends has no $needed: $depends"
  done
}

# What the package holds, all of it: path, then f (file), x (executable) or a link's target.
expected_files=(
  "usr/bin/kavrin x"
  "usr/libexec/xscreensaver/kavrin ../../bin/kavrin"
  "usr/libexec/xsecurelock/saver_kavrin x"
  "usr/share/applications/kavrin.desktop f"
  "usr/share/doc/kavrin/changelog.gz f"
  "usr/share/doc/kavrin/copyright f"
  "usr/share/icons/hicolor/32x32/apps/kavrin.png f"
  "usr/share/icons/hicolor/64x64/apps/kavrin.png f"
  "usr/share/kavrin/control.hlp f"
  "usr/share/man/man1/kavrin.1.gz f"
  "usr/share/xscreensaver/config/kavrin.xml f"
)

list_files() {
  local base=$1 path
  (cd "$base" && find . ! -type d | sed 's|^\./||' | sort) | while read -r path; do
    if [ -L "$base/$path" ]; then
      echo "$path $(readlink "$base/$path")"
    elif [ -x "$base/$path" ]; then
      echo "$path x"
    else
      echo "$path f"
    fi
  done
}

unpacked=$work/unpacked
expect_file_list() {
  dpkg -x "$deb" "$unpacked" || { fail "dpkg -x failed"; return; }
  local listed
  listed=$(list_files "$unpacked")
  diff -U0 <(printf '%s\n' "${expected_files[@]}") <(echo "$listed") >"$work/files.diff" ||
    fail "the file list differs (- expected, + packaged):" \
      "$(grep -E '^[-+]' "$work/files.diff" | grep -vE '^(---|\+\+\+) ' | tr '\n' ' ')"
  [ "$(readlink -f "$unpacked/usr/libexec/xscreensaver/kavrin")" = "$unpacked/usr/bin/kavrin" ] ||
    fail "xscreensaver's link does not lead to the program inside the package's root"
}

expect_icons() {
  local side answer
  for side in 32 64; do
    answer=$(identify -format '%m %wx%h opaque=%[opaque]' \
      "$unpacked/usr/share/icons/hicolor/${side}x${side}/apps/kavrin.png" 2>&1)
    [ "$answer" = "PNG ${side}x${side} opaque=false" ] ||
      fail "the ${side}x${side} icon is '$answer', not a PNG of that size with transparency"
  done
  # The drawing itself: the 64 pixel icon is the 32 pixel one with each pixel doubled.
  convert "$unpacked/usr/share/icons/hicolor/32x32/apps/kavrin.png" -scale 200% \
    "$work/doubled.png" &&
    [ "$(compare -metric AE "$work/doubled.png" \
         "$unpacked/usr/share/icons/hicolor/64x64/apps/kavrin.png" null: 2>&1)" = 0 ] ||
    fail "the 64 x 64 icon is not the 32 x 32 one enlarged"
}

# --- the files as the system uses them ---------------------------------------------------

expect_manual_page() {
  local page=$unpacked/usr/share/man/man1/kavrin.1.gz section
  MANWIDTH=80 man -l "$page" >"$work/man.txt" 2>"$work/man.err" || fail "man -l failed"
  [ ! -s "$work/man.err" ] || fail "man -l says: $(tr '\n' ' ' <"$work/man.err")"
  zcat "$page" | groff -man -Tutf8 -ww -z 2>"$work/groff.err"
  [ ! -s "$work/groff.err" ] || fail "groff warns: $(tr '\n' ' ' <"$work/groff.err")"
  for section in NAME SYNOPSIS DESCRIPTION MODES 'HOSTED MODE' OPTIONS \
                 'USE WITH SCREEN-SAVER DAEMONS' SECURITY ENVIRONMENT FILES 'EXIT STATUS'; do
    grep -qx "$section" "$work/man.txt" || fail "the manual page has no $section section"
  done
  grep -q "kavrin $version" "$work/man.txt" || fail "the manual page does not name version $version"
}

expect_desktop_entry() {
  local entry=$unpacked/usr/share/applications/kavrin.desktop
  desktop-file-validate "$entry" >"$work/desktop.txt" 2>&1 ||
    fail "desktop-file-validate: $(tr '\n' ' ' <"$work/desktop.txt")"
  grep -qx 'Exec=kavrin /c' "$entry" || fail "the desktop entry does not run kavrin /c"
  grep -qx 'Icon=kavrin' "$entry" || fail "the desktop entry does not show the icon"
}

expect_xscreensaver_settings() {
  local xml=$unpacked/usr/share/xscreensaver/config/kavrin.xml answer
  xmllint --noout "$xml" 2>"$work/xml.err" || fail "xmllint: $(tr '\n' ' ' <"$work/xml.err")"
  answer=$(xmllint --xpath 'concat(/screensaver/@name, " ", /screensaver/command/@arg, " ",
    /screensaver/boolean/@arg-set)' "$xml" 2>&1)
  [ "$answer" = "kavrin -root --sound" ] ||
    fail "the settings name, command and switch are '$answer', not 'kavrin -root --sound'"
}

install_package() {
  if ! dpkg -i "$deb" >"$work/dpkg.log" 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -f -qq >>"$work/dpkg.log" 2>&1
  fi
  installed=yes
  dpkg-query -W -f='${Status}' kavrin 2>/dev/null | grep -q 'install ok installed' ||
    fail "not installed: $(tail -n 5 "$work/dpkg.log" | tr '\n' ' ')"
}

# The program, and the daemons' ways to it (a link and a script that find it by a relative
# path), all answer as the installed program.
expect_versions() {
  local program answer
  for program in /usr/bin/kavrin /usr/libexec/xscreensaver/kavrin \
                 /usr/libexec/xsecurelock/saver_kavrin; do
    answer=$("$program" --version 2>&1)
    [ "$answer" = "kavrin $version" ] || fail "$program --version says '$answer'"
  done
}

# --- the installed program on a server ----------------------------------------------------

start_server() {
  convert -size 1024x768 pattern:checkerboard -fill '#3070a0' -colorize 50 -depth 8 \
    "$work/desktop.png" && convert "$work/desktop.png" -depth 8 "ppm:$work/desktop.ppm" ||
    give_up "cannot make the desktop picture"
  start_xvfb
  display -window root "$work/desktop.png"
}

# Looks at the screen until the fighters (pixels neither the desktop nor black) cover 300
# pixels, for up to three seconds.
screen_shows_figures() {
  local deadline=$(($(now_ms) + 3000)) counts figures
  while :; do
    timeout 10 import -window root -depth 8 "ppm:$work/shot.ppm" &&
      counts=$("$screen_compare" "$work/desktop.ppm" "$work/shot.ppm") ||
      { fail "no screenshot"; return; }
    figures=${counts#*figures=}
    figures=${figures%% *}
    [ "$figures" -lt 300 ] || return 0
    [ "$(now_ms)" -lt $deadline ] || break
    sleep 0.1
  done
  fail "too few figures on the screen ($counts);" \
    "the saver says: $(tr '\n' ' ' <"$work/program.err")"
}

expect_saver_runs() {
  xdotool mousemove 512 384
  /usr/bin/kavrin /s >"$work/program.out" 2>"$work/program.err" &
  program_pid=$!
  local answer
  answer=$("$rival" wait-grabbed 3000)
  case $answer in
    already-grabbed*) ;;
    *) fail "the cover never took the keyboard grab ($answer)"; return ;;
  esac
  screen_shows_figures
  kill -TERM "$program_pid"
  expect_exit "$program_pid" 0 1000 "$(now_ms)" SIGTERM && program_pid=
}

# Finds a window by its whole title within two seconds.
window_titled() {
  local deadline=$(($(now_ms) + 2000)) window
  until window=$(xdotool search --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$window" ]; do
    [ "$(now_ms)" -lt $deadline ] || return 1
    sleep 0.05
  done
  echo "$window"
}

# The help viewer, opened by the Change Password dialog's Help button, reads the help file;
# the installed program has none beside it, so this is the copy in /usr/share/kavrin.
expect_installed_help() {
  /usr/bin/kavrin /c >"$work/program.out" 2>"$work/program.err" &
  program_pid=$!
  local window
  window=$(window_titled "$dialog_title") || { fail "no window titled '$dialog_title'"; return; }
  sleep 0.3
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # A click on the dialog's face gives it the keyboard; then Password Protected, Set
  # Password... and, in the Change Password dialog, Help, by their mnemonics.
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 10)) click 1
  sleep 0.3
  xdotool key alt+p
  sleep 0.2
  xdotool key alt+s
  sleep 0.5
  xdotool key alt+h
  window_titled 'KAVRIN Help' >/dev/null ||
    fail "no help viewer: the installed program did not find its help file"
  stop_pid "$program_pid"
  program_pid=
}

remove_package() {
  dpkg -r kavrin >"$work/dpkg.log" 2>&1 || fail "dpkg -r failed: $(tail -n 3 "$work/dpkg.log")"
  installed=
  local entry path
  for entry in "${expected_files[@]}"; do
    path=/${entry%% *}
    [ ! -e "$path" ] && [ ! -L "$path" ] || fail "$path is still there"
  done
}

started=$(now_ms)
check build build_package
[ -n "$deb" ] || { echo "package: 0 passed, $failures failed"; exit 1; }
check fields expect_fields
check files expect_file_list
check icons expect_icons
check manual-page expect_manual_page
check desktop-entry expect_desktop_entry
check xscreensaver-settings expect_xscreensaver_settings
check install install_package
if [ -n "$installed" ]; then
  check versions expect_versions
  start_server
  check saver expect_saver_runs
  check help expect_installed_help
  check remove remove_package
fi
echo "package: $passed passed, $failures failed in $((($(now_ms) - started) / 1000)) s"
[ $failures -eq 0 ]
