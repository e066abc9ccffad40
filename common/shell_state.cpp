/*
 * Defines the single shell record that the other files share.
 */
#include "common/shell_state.h"

ShellState gShell;
