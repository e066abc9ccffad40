// USER's side of WinHelp: the call is the platform's help program's (platform/winhelp), a
// program of its own above USER, so USER only hands the request on to the program the
// start-up installed. USER includes nothing of it.
#pragma once

#include "platform/types.h"

namespace user {

// Answers one WinHelp call.
using HelpProgram = BOOL (*)(HWND window, LPCSTR helpFile, UINT command, DWORD data);

// Installs the help program; without one WinHelp shows nothing and returns FALSE.
void setHelpProgram(HelpProgram program);

}  // namespace user
