// The desktop picture: what the screen shows where no window lies. The start-up gives the
// host's snapshot of the real desktop; without one the layer draws a tidy desktop of its own,
// a plain background with a window or two, so that the saver has something to eat away.
#pragma once

#include "platform/pixels/surface.h"

namespace user {

// Takes the picture; it must be in the screen's pixel format and have the screen's size, else
// the call is ignored and returns false.
bool setDesktopPicture(Surface picture);
// The picture given, else the layer's own desktop at the screen's size and format.
const Surface& desktopPicture();

// Draws the layer's own desktop into a 32-bit surface of any size.
void drawLayerDesktop(Surface& picture);

}  // namespace user
