// The keyboard and the mouse as SDL's events bring them, for the SDL hosts' own windows (the
// windowed dialogs, and the covered screen where no cover of X11's brings the input): keys
// with their modifiers, the three buttons, movements, and typed text, with or without the
// input method.
#pragma once

#include <SDL.h>

#include <deque>
#include <optional>

#include "platform/host/host.h"

namespace host {

// A key, button or movement as the layer's event; the pointer's place in the coordinates of
// the SDL window `*windowId` it happened in. None for any other event and for the wheel.
std::optional<Event> keyOrPointerEvent(const SDL_Event& event, Uint32* windowId);

// Shift, Ctrl, Alt or the logo key, left or right.
bool isModifierKey(SDL_Keycode key);

// The characters a text event types, one kText event each; with the input method off, those
// of a window-system key press (by the keyboard map alone) instead.
void typedText(const SDL_Event& event, bool inputMethodOn, std::deque<Event>& out);

}  // namespace host
