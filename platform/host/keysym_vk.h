// The platform's virtual-key codes for keysyms (X's numbering, which xkbcommon shares), for the
// hosts that read the keyboard themselves: the X11 cover and the Wayland host. Every key gets a
// non-zero code: a key without a virtual key of its own still counts as a key press. SDL's key
// codes have their own table (sdl_keycode_vk.h).
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace host {

// `keysym` as X reports it for the key without modifiers (lower-case letters; on the keypad,
// the digits when Num Lock is on and the movement keys when it is off).
WORD virtualKeyFromKeysym(std::uint32_t keysym);

// Whether the key is one of the Alt keys (the platform's WM_SYSKEYDOWN comes of those too).
bool keysymIsAlt(std::uint32_t keysym);

}  // namespace host
