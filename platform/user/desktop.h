// The desktop picture: what the screen shows where no window lies. The start-up gives the
// host's snapshot of the real desktop; without one the layer draws a tidy desktop of its own,
// a plain background with a window or two, so that the saver has something to eat away.
#pragma once

#include "platform/pixels/surface.h"

namespace user {

// Takes the picture; it must be in the screen's pixel format and have the screen's size, else
// the call is ignored and returns false.
bool setDesktopPicture(Surface picture);
// Takes the host's snapshot of the desktop, when it has one (the start-up's). The host keeps
// it, so the layer lets go of its copy while a window over the whole screen shows instead
// (releaseHostDesktopPicture) and reads it from the host again when it shows once more.
void takeHostDesktopPicture();
void releaseHostDesktopPicture();
// The picture given, else the layer's own desktop at the screen's size and format.
const Surface& desktopPicture();

// Draws the layer's own desktop into a 32-bit surface of any size.
void drawLayerDesktop(Surface& picture);

}  // namespace user
