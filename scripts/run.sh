#!/usr/bin/env bash
# Installs what is missing, builds the program, and runs the saver: `kavrin /s` on your display,
# or with any arguments you give (for example /c). With no display at all it records ten
# seconds of the saver on the headless host instead and says where the picture is.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
kavrin_install_packages
kavrin_configure_program build
if [ $# -eq 0 ]; then set -- /s; fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  kavrin_build build kavrin >/dev/null
  exec "$(kavrin_executable "$KAVRIN_ROOT/build")" "$@"
fi
kavrin_build build kavrin-record >/dev/null
out=$KAVRIN_ROOT/build/kavrin-recording.png
echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set): recording ten seconds of" >&2
echo "the saver on the headless host instead." >&2
# Ten seconds at 62.5 frames a second, every second frame kept.
"$KAVRIN_ROOT/build/tools/record/kavrin-record" "$((RANDOM % 65536))" 640 480 625 "$out" --every 2
echo "The recording (an animated PNG; open it in a web browser) is $out" >&2
