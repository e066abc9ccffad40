#!/usr/bin/env bash
# Shows that scripts/check_layout.sh catches a breach: copies the folders it checks to a
# temporary tree, makes sure the copy passes, plants one include in one file and expects the
# script to fail with that breach printed as path:line. It plants nothing in the real tree.
# Usage: tests/layout/plant_breach.sh ROOT CASE
#   back_edge        render/ includes the shell above it
#   sibling_edge     password/ includes render/, beside it in the stack
#   internal_header  the shell includes a header of USER that is not program-facing
#   system_header    password/ includes a system header instead of calling the layer
#   program_in_layer the layer includes the program's bottom folder
#   host_edge        the X11 host includes the Wayland host beside it
set -uo pipefail
root=$1
case_name=$2

case $case_name in
  back_edge) file=render/dirty_list.cpp include='"shell/saver_base_proc.h"'
    expected='render/dirty_list.cpp:2: render/ must not include shell/saver_base_proc.h: against the program' ;;
  sibling_edge) file=password/encoding.cpp include='"render/surfaces.h"'
    expected='password/encoding.cpp:2: password/ must not include render/surfaces.h: against the program' ;;
  internal_header) file=shell/saver_entry.cpp include='"platform/user/window_tree.h"'
    expected='shell/saver_entry.cpp:2: platform/user/window_tree.h is not a program-facing header' ;;
  system_header) file=password/password_gate.cpp include='<sys/mman.h>'
    expected='password/password_gate.cpp:2: program code includes no system header: <sys/mman.h>' ;;
  program_in_layer) file=platform/kernel/strings.cpp include='"common/saver_texts.h"'
    expected='platform/kernel/strings.cpp:2: platform/ must not include common/saver_texts.h' ;;
  host_edge) file=platform/host/x11/x11_cover.cpp include='"platform/host/wayland/screen_box.h"'
    expected='platform/host/x11/x11_cover.cpp:2: platform/host/x11/ must not include platform/host/wayland/screen_box.h' ;;
  *) echo "plant_breach: no case $case_name" >&2; exit 2 ;;
esac

copy=$(mktemp -d) || exit 2
trap 'rm -rf "$copy"' EXIT
mkdir -p "$copy/scripts"
cp "$root/scripts/check_layout.sh" "$copy/scripts/"
for folder in core platform common render password resources shell program; do
  cp -r "$root/$folder" "$copy/"
done

if ! "$copy/scripts/check_layout.sh" "$copy" 2> "$copy/clean.txt"; then
  echo "FAIL: the unchanged copy does not pass:" >&2
  cat "$copy/clean.txt" >&2
  exit 1
fi

sed -i "1a #include $include" "$copy/$file"
"$copy/scripts/check_layout.sh" "$copy" 2> "$copy/breaches.txt"
code=$?
cat "$copy/breaches.txt"
if [ "$code" -ne 1 ]; then
  echo "FAIL: check_layout.sh ended with $code after planting $include in $file, not 1" >&2
  exit 1
fi
if ! grep -qF -- "$expected" "$copy/breaches.txt"; then
  echo "FAIL: check_layout.sh did not print: $expected" >&2
  exit 1
fi
if [ "$(wc -l < "$copy/breaches.txt")" -ne 1 ]; then
  echo "FAIL: check_layout.sh printed more than the one planted breach" >&2
  exit 1
fi
echo "check_layout.sh rejects $include in $file"
