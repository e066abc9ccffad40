// The keyboard's state as GetKeyState reports it: which keys are down (and the toggle of Caps
// Lock), as of the key message the program is handling rather than of the newest host event.
// Each queued key message keeps the state that follows it; the state moves on as the messages
// leave the queue. Mouse buttons and the asynchronous state are not here.
#pragma once

#include <array>
#include <deque>

#include "platform/types.h"

namespace user {

struct KeyState {
  using Keys = std::array<BYTE, 256>;  // 0x80 down, 0x01 toggled
  Keys handled{};  // as of the last key message taken from the queue
  Keys latest{};   // as of the newest host event
  std::deque<Keys> pending;  // the state after each key message still queued, oldest first
};

// A key event from the host; `queued` when it became a message in the queue. The modifier
// flags of the event set Shift, Ctrl and Alt whatever their own key events said.
void noteKeyEvent(WORD virtualKey, bool down, bool shift, bool ctrl, bool alt, bool queued);
// The host's keyboard went elsewhere: no key counts as down any more.
void releaseAllKeys();
bool keyDown(WORD virtualKey);

}  // namespace user
