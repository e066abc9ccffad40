// GetSystemMetrics for the few metrics a program of this layer asks: the screen, the icon and
// cursor sizes, and the pen module, which is never present.
#include "platform/gdi/display.h"
#include "platform/user/user.h"

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return screenWidth();
    case SM_CYSCREEN:
      return screenHeight();
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_PENWINDOWS:
    default:
      return 0;
  }
}
