// WinHelp as USER exports it: the request goes to the help program installed in USER's record,
// or is refused when there is none. What the commands do is the help program's.
#include "platform/user/help_program.h"

#include "platform/user/user_state.h"

namespace user {

void setHelpProgram(HelpProgram program) { state().helpProgram = program; }

}  // namespace user

BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data) {
  const user::HelpProgram program = user::state().helpProgram;
  return program != nullptr ? program(window, helpFile, command, data) : FALSE;
}
