#!/usr/bin/env bash
# Installs what is missing, builds, and writes the pictures and sounds to look at and listen
# to into build/art/ (or the folder given): the contact sheet with every frame's rectangle and
# hot spot, enlarged frame strips, each sequence as an animated PNG with a filmstrip, the
# icon, the four sounds, and (with sox installed) their spectrograms.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
kavrin_install_packages
kavrin_configure_program build
kavrin_build build kavrin-sheetgen kavrin-soundgen >/dev/null
out=${1:-$KAVRIN_ROOT/build/art}
mkdir -p "$out"
tools="$KAVRIN_ROOT/build/tools"
"$tools/sheetgen/kavrin-sheetgen" "$out"
"$tools/sheetgen/kavrin-sheetgen" --png "$out"
"$tools/sheetgen/kavrin-sheetgen" --preview "$out"
"$tools/soundgen/kavrin-soundgen" "$out"
if command -v sox >/dev/null; then
  for sound in "$out"/SOUND?.wav; do
    sox "$sound" -n spectrogram -o "${sound%.wav}-spectrogram.png"
  done
else
  echo "sox is not installed: no spectrograms (apt-get install sox)" >&2
fi
echo "Pictures and sounds are in $out"
