#include "password/password_gate.h"

#include "platform/kernel/profile.h"
#include "platform/user/user.h"
#include "shell/saver_texts.h"

namespace {

// NOT BUILT YET: the password prompt (dialog 2001 with DLGGETPASSWORD) needs the dialog
// manager. Until it exists a protected saver refuses every end request, since no password
// can be asked for; it never lets a protected saver end unchecked.
INT RunPasswordPrompt(HINSTANCE, HWND) { return 0; }

}  // namespace

INT PasswordGate(HWND owner) {
  const HINSTANCE instance{GetWindowWord(owner, GWW_HINSTANCE)};
  if (GetPrivateProfileInt(gTexts.privateSectionName, gTexts.pwProtectedKey, 0,
                           gTexts.iniFileName) == 0) {
    return 1;
  }
  return RunPasswordPrompt(instance, owner);
}
