// The X resources that the desktop's settings leave on the server (the RESOURCE_MANAGER
// property that xrdb and settings daemons write), as far as the host follows them: the font
// resolution Xft.dpi, which becomes the layer's logical resolution. Xlib only; other resources
// and per-screen resource strings are left alone.
#pragma once

#include <X11/Xlib.h>

namespace host {

// Xft.dpi in a resource string such as "Xft.dpi:\t192\n", rounded to whole dots per inch; 96
// when the string is null or names none, when its value is no number, or when the number lies
// outside 48 to 480.
int xftDpiOf(const char* resources);

// Xft.dpi of the display's resources as they were when the connection was made; 96 without.
int xftDpi(Display* display);

// The same on a short connection of its own to the display that DISPLAY names; 96 when there
// is none.
int displayXftDpi();

}  // namespace host
