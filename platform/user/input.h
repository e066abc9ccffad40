// Turning the host's input events into the platform's messages: keys to the focus window as
// they are taken out of the queue, mouse messages to the window under the pointer (the wheel as
// WM_VSCROLL), focus loss as deactivation, a close request as WM_SYSCOMMAND with SC_CLOSE, and the host's end as the
// teardown of every window.
#pragma once

#include "platform/host/host.h"
#include "platform/user/user_state.h"

namespace user {

void deliverHostEvent(const host::Event& event);

// Where keyboard input that is being taken out of the queue goes: the focus window (the active
// one when none has the focus), or for a typed character the window its key down went to; null
// when there is none, and the input is dropped.
HWND keyboardInputTarget(const QueuedMessage& input);
// Keyboard input left the queue for that window.
void keyboardInputTaken(const QueuedMessage& input, HWND target);

}  // namespace user
