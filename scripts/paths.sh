# Where a build folder keeps what the scripts run: the program, and its help file beside it,
# where the program looks first. Every script takes the paths from here.
# Sourced, not run: it defines functions only.

# kavrin_executable BUILD_DIR: the program.
kavrin_executable() {
  printf '%s\n' "$1/kavrin"
}

# kavrin_help_file BUILD_DIR: the help file beside the program.
kavrin_help_file() {
  printf '%s\n' "$1/control.hlp"
}
