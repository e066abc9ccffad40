#include "platform/user/desktop.h"

#include <optional>

#include "platform/gdi/display.h"

namespace {

std::optional<Surface>& desktop() {
  static std::optional<Surface> picture;
  return picture;
}

// A desktop made to fit the screen as it is now, when none was given or the screen changed.
const Surface& fittedDesktop() {
  std::optional<Surface>& picture = desktop();
  if (!picture || picture->width() != screenWidth() || picture->height() != screenHeight() ||
      picture->format() != screenPixelFormat()) {
    picture.emplace(screenWidth(), screenHeight(), screenPixelFormat());
  }
  return *picture;
}

}  // namespace

namespace user {

bool setDesktopPicture(const Surface& picture) {
  if (picture.width() != screenWidth() || picture.height() != screenHeight() ||
      picture.format() != screenPixelFormat()) {
    return false;
  }
  desktop() = picture;
  return true;
}

const Surface& desktopPicture() { return fittedDesktop(); }

void resetDesktop() { desktop().reset(); }

}  // namespace user
