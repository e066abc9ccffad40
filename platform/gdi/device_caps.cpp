// GetDeviceCaps for the screen. Every DC reports the screen's capabilities, as a memory DC
// does on the platform; indices the program never asks for give 0.
#include "platform/gdi/display.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/system_palette.h"

int GetDeviceCaps(HDC dc, int index) {
  if (!findDc(dc)) return 0;
  bool palette = screenFormat() == ScreenFormat::kPalette8;
  switch (index) {
    case HORZRES:
      return screenWidth();
    case VERTRES:
      return screenHeight();
    case BITSPIXEL:
      return palette ? 8 : 32;
    case PLANES:
      return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return logicalDpi();
    case NUMCOLORS:
      // A true-colour device has no colour table to count.
      return palette ? SystemPalette::kStaticCount : -1;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_STRETCHBLT | (palette ? RC_PALETTE : 0);
    case SIZEPALETTE:
      return palette ? SystemPalette::kSize : 0;
    case NUMRESERVED:
      return palette ? SystemPalette::kStaticCount : 0;
    default:
      return 0;
  }
}
