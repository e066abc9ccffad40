// The desktop picture: what the screen shows where no window lies. A host gives it (a
// snapshot of the real desktop, or a test's picture); until then it is black.
#pragma once

#include "platform/gdi/surface.h"

namespace user {

// Copies the picture; it must be in the screen's pixel format and have the screen's size,
// else the call is ignored and returns false.
bool setDesktopPicture(const Surface& picture);
const Surface& desktopPicture();
void resetDesktop();

}  // namespace user
