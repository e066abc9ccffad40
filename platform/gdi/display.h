// The screen as the layer's GDI sees it, its logical resolution, and the window DCs that the
// window layer hands out. The screen is true colour unless the layer starts it as an 8-bit
// palette screen, so that the program's palette paths run for real. Composing windows onto the
// screen is not here.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/pixels/surface.h"

enum class ScreenFormat : std::uint8_t {
  kTrueColor,  // 32-bit xRGB; RASTERCAPS without RC_PALETTE
  kPalette8,   // 8-bit indices into a 256-entry system palette; RASTERCAPS with RC_PALETTE
};

// Chosen when the layer starts; bitmaps made before a change keep their format.
void setScreenFormat(ScreenFormat format);
ScreenFormat screenFormat();
PixelFormat screenPixelFormat();

// The screen's size in pixels, as HORZRES and VERTRES report it.
void setScreenSize(int width, int height);
int screenWidth();
int screenHeight();

// The screen's logical resolution in dots per inch, as LOGPIXELSX and LOGPIXELSY report it;
// 96 unless the host's desktop asks for more, and 96 for values outside 48 to 480. The stock
// fonts follow a change at once.
void setLogicalDpi(int dpi);
int logicalDpi();
// A length of the layer's look given in pixels at 96 dpi (a frame, a margin, a check box), at
// the logical resolution, rounded; a positive length stays at least one pixel.
int scaledToDpi(int pixelsAt96);

// A window DC that draws into `surface`, which the caller owns and keeps alive until the DC
// is released. With `area`, the DC's (0, 0) is the area's top-left corner and drawing is
// clipped to it (a client area inside a window's surface). Null when no handle is free.
HDC createWindowDc(Surface& surface);
HDC createWindowDc(Surface& surface, const RECT& area);
// Releases a DC made by createWindowDc; FALSE for any other handle.
BOOL releaseWindowDc(HDC dc);

// A system palette entry as 0x00RRGGBB, for presenting a palette surface.
std::uint32_t systemPaletteXrgb(int index);
