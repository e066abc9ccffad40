// The help program's answer to a WinHelp call, which USER hands on to it (user/help_program.h):
// the start-up installs it.
#pragma once

#include "platform/types.h"

namespace winhelp {

// HELP_CONTEXT, HELP_INDEX and HELP_QUIT; FALSE for other commands and for a file or topic
// that cannot be shown.
BOOL answerRequest(HWND window, LPCSTR helpFile, UINT command, DWORD data);

}  // namespace winhelp
