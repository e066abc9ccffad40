#!/usr/bin/env bash
# Checks the layout rules of HACKING.md on the tree: every file of the platform layer opens
# with a comment on what it covers, the layer includes nothing of the program, the animation
# core includes nothing but itself, USER includes nothing of the help program above it, and the
# program's folders include one another only down their stack, the layer only through its
# program-facing headers and no system header at all.
# Prints each breach as path:line and fails.
# Usage: scripts/check_layout.sh [ROOT] (default: the tree this script is in)
set -uo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$root" || exit 2

status=0
breach() {
  echo "$1" >&2
  status=1
}

# The program's folders from the bottom up, each with the program folders below it that it
# may include; every one may include itself and core/.
program_arrows=(
  "common:"
  "render:common"
  "password:common"
  "resources:common"
  "shell:render password common"
  "program:shell render password resources common"
)

# The only headers of the layer that program code includes: one per service, and the basic
# types they all share.
facing_headers=(
  platform/types.h
  platform/kernel/kernel.h
  platform/gdi/gdi.h
  platform/user/user.h
  platform/mmsystem/mmsystem.h
  platform/startup/program_entry.h
)

program_folders=()
for arrow in "${program_arrows[@]}"; do program_folders+=("${arrow%%:*}"); done

# Every include of the folder's .h and .cpp files as path:line:quote:header, quote being " or <.
includes_of() {
  local folder=$1 file
  while IFS= read -r -d '' file; do
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$file" |
      sed -E 's/^([0-9]+):[^"<]*(["<])([^">]+)[">].*/\1:\2:\3/' |
      while IFS= read -r hit; do echo "$file:$hit"; done
  done < <(find "$folder" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
}

# Project headers a folder must not include, as the first folder of the included path.
check_includes() {
  local folder=$1 forbidden=$2 file line quote header
  while IFS=: read -r file line quote header; do
    if [[ $header =~ ^($forbidden)/ ]]; then
      breach "$file:$line: $folder/ must not include $header"
    fi
  done < <(includes_of "$folder")
}

is_one_of() {
  local wanted=$1 item
  shift
  for item in "$@"; do [ "$item" = "$wanted" ] && return 0; done
  return 1
}

# One program folder: its project includes follow the arrows, its includes of the layer are
# program-facing, and its system includes are the C++ standard library's alone (the layer
# makes the system's calls, not the program).
check_program_folder() {
  local folder=$1 below=$2 file line quote header top
  local -a allowed
  read -ra allowed <<< "$below"
  while IFS=: read -r file line quote header; do
    if [ "$quote" = '<' ]; then
      [[ $header =~ ^[a-z_]+$ ]] ||
        breach "$file:$line: program code includes no system header: <$header> (the layer makes such calls)"
      continue
    fi
    # A header without a folder is the build's, generated beside the folder's own.
    [[ $header == */* ]] || continue
    top=${header%%/*}
    if [ "$top" = "$folder" ] || [ "$top" = core ] || is_one_of "$top" "${allowed[@]}"; then
      continue
    elif [ "$top" = platform ]; then
      is_one_of "$header" "${facing_headers[@]}" ||
        breach "$file:$line: $header is not a program-facing header of the layer (${facing_headers[*]})"
    elif is_one_of "$top" "${program_folders[@]}"; then
      breach "$file:$line: $folder/ must not include $header: against the program's arrows ($folder/ -> ${below:-nothing of the program})"
    else
      breach "$file:$line: $folder/ must not include $header"
    fi
  done < <(includes_of "$folder")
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

program_pattern=$(IFS='|'; echo "${program_folders[*]}")
check_includes platform "core|$program_pattern|tools|tests|bench"
check_includes core "platform|$program_pattern|tools|tests|bench"
# WinHelp is a program above USER: USER hands it calls and includes nothing of it.
check_includes platform/user 'platform/winhelp'
# The hosts' own arrows: x11/ makes no SDL call, sdl/ uses x11/, and wayland/ uses SDL's sound
# alone; neither X11 folder knows of Wayland, and Wayland includes nothing of Xlib's.
check_includes platform/host/x11 'platform/host/(sdl|wayland)'
check_includes platform/host/sdl 'platform/host/wayland'
check_includes platform/host/wayland 'platform/host/(x11|guard)'

for arrow in "${program_arrows[@]}"; do
  folder=${arrow%%:*}
  if [ ! -d "$folder" ]; then
    breach "$folder/: a folder of the program's stack is missing"
    continue
  fi
  check_program_folder "$folder" "${arrow#*:}"
done

exit $status
