// WINNLSEnableIME: the input method's on/off state for the whole program; the host turns its
// text input and input method with it. There is no input-method window here.
#include "platform/host/host.h"
#include "platform/user/user_state.h"

BOOL WINNLSEnableIME(HWND, BOOL enable) {
  const BOOL previous = user::state().imeEnabled ? TRUE : FALSE;
  user::state().imeEnabled = enable != 0;
  host::current().setTextInput(enable != 0);
  return previous;
}
