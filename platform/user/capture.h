// The mouse capture inside USER: the window that takes every mouse message while it holds
// the capture (input.cpp asks); a capture whose window is gone is dropped when asked for.
#pragma once

#include "platform/types.h"

namespace user {

// The capture window, or null when none holds it or it no longer exists.
HWND captureWindow();

}  // namespace user
