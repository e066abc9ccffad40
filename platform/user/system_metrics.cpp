// GetSystemMetrics for the few metrics a program of this layer asks: the screen, the frame's
// parts as the layer draws them at the logical resolution, the icon and cursor sizes, which keep
// their pixels at any resolution, and the pen module, which is never present.
#include "platform/gdi/display.h"
#include "platform/gdi/icon_image.h"
#include "platform/user/non_client.h"
#include "platform/user/user.h"

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return screenWidth();
    case SM_CYSCREEN:
      return screenHeight();
    case SM_CXBORDER:
    case SM_CYBORDER:
      return user::borderWidth();
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return user::dialogFrameWidth();
    case SM_CYCAPTION:
      return user::captionHeight();
    case SM_CXICON:
    case SM_CYICON:
      return gdi::drawnIconSide();
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_PENWINDOWS:
    default:
      return 0;
  }
}
