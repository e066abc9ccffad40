// The mouse capture inside USER: the window that takes every mouse message while it holds
// the capture (input.cpp asks), and the drop of a capture whose window is gone.
#pragma once

#include "platform/types.h"

namespace user {

// The capture window, or null when none holds it or it no longer exists.
HWND captureWindow();
// Drops a capture whose window is gone (after the layer's reset, before a new window can
// take the old handle).
void forgetStaleCapture();

}  // namespace user
