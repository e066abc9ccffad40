#!/usr/bin/env bash
# Installs what is missing, builds, and writes a PNG of each of the program's dialogs into
# build/screenshots/ (or the folder given): the configuration dialog and its F1 message, the
# change-password dialog in set and change mode with each of its messages, the help viewer,
# and the password prompt with the invalid-password message over the running saver. The whole
# program draws them on the headless host at 640 by 480, driven by a scripted user, and the
# configuration, change-password, help and prompt pictures again at 1280 by 960 and 192 dpi
# (NAME-192dpi.png).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
kavrin_install_test_packages
kavrin_configure build -DBUILD_TESTING=ON
kavrin_build build kavrin-screenshots >/dev/null
out=${1:-$KAVRIN_ROOT/build/screenshots}
mkdir -p "$out"
"$KAVRIN_ROOT/build/tests/program/screenshots/kavrin-screenshots" "$out"
echo "Screenshots of the dialogs are in $out"
