// The platform's virtual-key codes for SDL key codes, for displays other than X11, where the
// keys come through SDL's events. Every key gets a non-zero code, as in keysym_vk.h.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace host {

// `keycode` is an SDL_Keycode: Unicode for printable keys, the scancode with bit 30 otherwise.
WORD virtualKeyFromSdlKeycode(std::int32_t keycode);

}  // namespace host
