# Where a build folder holds what the scripts run: the executable and the help file beside it.
# Sourced, not run: kavrin_executable BUILD_DIR and kavrin_help_file BUILD_DIR print the paths.
kavrin_executable() { echo "$1/kavrin"; }
kavrin_help_file() { echo "$1/control.hlp"; }
