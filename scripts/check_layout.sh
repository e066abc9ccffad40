#!/usr/bin/env bash
# Checks the layout rules of HACKING.md on the tree: every file of the platform layer opens
# with a comment on what it covers, the layer includes nothing of the program, USER nothing of
# the help program above it, and the animation core includes nothing but itself. Prints each breach as path:line and fails.
# Usage: scripts/check_layout.sh [ROOT] (default: the tree this script is in)
set -uo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$root" || exit 2

status=0
breach() {
  echo "$1" >&2
  status=1
}

# Project headers a folder must not include, as the first folder of the included path.
check_includes() {
  local folder=$1 forbidden=$2 file
  while IFS= read -r -d '' file; do
    while IFS= read -r hit; do
      breach "$file:${hit%%:*}: $folder/ must not include ${hit#*:}"
    done < <(grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($forbidden)/" "$file" |
             sed -E 's/^([0-9]+):.*[\"<]([^\">]+)[\">].*/\1:\2/')
  done < <(find "$folder" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
}

if [ ! -d platform ] || [ ! -d core ]; then
  echo "check_layout: $root has no platform/ or core/" >&2
  exit 2
fi

while IFS= read -r -d '' file; do
  IFS= read -r first < "$file" || first=
  case $first in
    //*) ;;
    *) breach "$file:1: a layer file opens with a // comment on what it covers and leaves out" ;;
  esac
done < <(find platform -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

check_includes platform 'core|render|shell|password|resources|tools|tests|bench'
check_includes core 'platform|render|shell|password|resources|tools|tests|bench'
# WinHelp is a program above USER: USER hands it calls and includes nothing of it.
check_includes platform/user 'platform/winhelp'

exit $status
