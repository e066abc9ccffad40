// Typed text from the keyboard map alone, without an input method: the cover's keys, and the
// SDL hosts' own windows while the layer has the input method off (the password dialogs),
// whose key presses SDL hands on as window-system events.
#pragma once

#include <X11/Xlib.h>

#include <deque>

#include "platform/host/host.h"

namespace host {

// The printable characters a key press types, as kText events in UTF-8 on `out`.
void plainTextFromKeyPress(const XKeyEvent& press, std::deque<Event>& out);

}  // namespace host
