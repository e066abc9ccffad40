// Typed text without the input method, for the SDL host's own windows while the layer has the
// input method off (the password dialogs): characters from the keyboard map alone, read from
// the key presses that SDL hands on as window-system events, as the cover reads its own.
#pragma once

#include <SDL.h>

#include <deque>

#include "platform/host/host.h"

namespace host {

// The printable characters a key press of `message` types, as kText events in UTF-8.
void plainTextFromKeyPress(const SDL_SysWMmsg& message, std::deque<Event>& out);

}  // namespace host
