// GetKeyState over the key messages of the queue: the state of the key message most recently
// taken out is what the program sees, so Shift+Tab or an Alt mnemonic reads the modifiers as
// they were when that key was pressed, even when the host delivered the releases already.
#include "platform/user/key_state.h"

#include "platform/user/user_state.h"

namespace user {
namespace {

bool isKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
         message == WM_SYSKEYUP;
}

// Moves `handled` past the key messages that have left the queue.
void catchUp() {
  KeyState& keys = state().keyState;
  std::size_t queued = 0;
  for (const QueuedMessage& m : state().queue) {
    if (isKeyMessage(m.msg.message)) ++queued;
  }
  while (keys.pending.size() > queued) {
    keys.handled = keys.pending.front();
    keys.pending.pop_front();
  }
  if (keys.pending.empty()) keys.handled = keys.latest;
}

void setDown(KeyState::Keys& keys, WORD key, bool down) {
  BYTE& entry = keys[key & 0xFF];
  if (down && (entry & 0x80) == 0) entry ^= 0x01;  // each press toggles
  entry = BYTE((entry & 0x01) | (down ? 0x80 : 0));
}

}  // namespace

void noteKeyEvent(WORD virtualKey, bool down, bool shift, bool ctrl, bool alt, bool queued) {
  catchUp();  // keeps `pending` no longer than the queue's key messages
  KeyState& keys = state().keyState;
  setDown(keys.latest, VK_SHIFT, shift);
  setDown(keys.latest, VK_CONTROL, ctrl);
  setDown(keys.latest, VK_MENU, alt);
  setDown(keys.latest, virtualKey, down);
  if (queued) keys.pending.push_back(keys.latest);
}

void releaseAllKeys() {
  KeyState& keys = state().keyState;
  for (BYTE& entry : keys.latest) entry &= 0x01;
}

bool keyDown(WORD virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace user

INT GetKeyState(int virtualKey) {
  user::catchUp();
  const BYTE entry = user::state().keyState.handled[std::size_t(virtualKey) & 0xFF];
  return INT(((entry & 0x80) != 0 ? 0x8000 : 0) | (entry & 0x01));
}
