// The desktop picture, given or drawn. The drawn desktop has the platform's look: a teal
// background with two framed windows, their captions and a few lines of "text"; no icons, no
// fonts.
#include "platform/user/desktop.h"

#include <algorithm>
#include <optional>

#include "platform/gdi/display.h"
#include "platform/gdi/system_palette.h"
#include "platform/host/host.h"
#include "platform/user/user_state.h"

namespace {

void fillBox(Surface& s, int left, int top, int right, int bottom, std::uint32_t xrgb) {
  for (int y = std::max(top, 0); y < std::min(bottom, s.height()); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, s.width()); ++x) s.setPixel(x, y, xrgb);
  }
}

// A framed window with a caption, in the platform's classic greys and navy.
void drawFramedWindow(Surface& s, int left, int top, int width, int height, bool active) {
  const int right = left + width;
  const int bottom = top + height;
  fillBox(s, left, top, right, bottom, 0x000000);                   // outer line
  fillBox(s, left + 1, top + 1, right - 1, bottom - 1, 0xC0C0C0);   // frame
  fillBox(s, left + 4, top + 4, right - 4, top + 22, active ? 0x000080 : 0x808080);
  fillBox(s, left + 4, top + 22, right - 4, top + 23, 0x000000);
  fillBox(s, left + 4, top + 23, right - 4, bottom - 4, 0xFFFFFF);  // client
  // Caption box and a few grey lines standing for text.
  fillBox(s, left + 6, top + 7, left + 18, top + 19, 0xC0C0C0);
  for (int line = 0; top + 34 + line * 14 < bottom - 12; ++line) {
    const int length = (width - 40) * (5 + (line * 7) % 4) / 8;
    fillBox(s, left + 14, top + 32 + line * 14, left + 14 + length, top + 36 + line * 14, 0x808080);
  }
}

Surface drawnForScreen() {
  Surface picture(screenWidth(), screenHeight(), PixelFormat::kXrgb32);
  user::drawLayerDesktop(picture);
  if (screenPixelFormat() == PixelFormat::kXrgb32) return picture;
  // A palette screen shows the drawn colours through its static entries, which hold them all.
  Surface indexed(picture.width(), picture.height(), screenPixelFormat());
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      indexed.setPixel(x, y, systemPalette().nearestStatic(picture.pixel(x, y)));
    }
  }
  return indexed;
}

}  // namespace

namespace user {

bool setDesktopPicture(Surface picture) {
  if (picture.width() != screenWidth() || picture.height() != screenHeight() ||
      picture.format() != screenPixelFormat()) {
    return false;
  }
  state().desktopPicture = std::move(picture);
  state().desktopFromHost = false;
  return true;
}

void takeHostDesktopPicture() {
  if (screenPixelFormat() != PixelFormat::kXrgb32) return;
  Surface picture(screenWidth(), screenHeight(), PixelFormat::kXrgb32);
  if (host::current().desktopPicture(picture) && setDesktopPicture(std::move(picture))) {
    state().desktopFromHost = true;
  }
}

void releaseHostDesktopPicture() {
  if (state().desktopFromHost) state().desktopPicture.reset();
}

const Surface& desktopPicture() {
  std::optional<Surface>& picture = state().desktopPicture;
  if (!picture && state().desktopFromHost) {
    // Let go of while a window showed over it; the host gives the same picture again.
    takeHostDesktopPicture();
    state().desktopFromHost = picture.has_value();
  }
  if (!picture || picture->width() != screenWidth() || picture->height() != screenHeight() ||
      picture->format() != screenPixelFormat()) {
    picture = drawnForScreen();
  }
  return *picture;
}

void drawLayerDesktop(Surface& picture) {
  const int w = picture.width();
  const int h = picture.height();
  picture.fill(0x008080);
  drawFramedWindow(picture, w / 10, h / 8, w * 9 / 20, h / 2, false);
  drawFramedWindow(picture, w * 2 / 5, h * 3 / 10, w / 2, h * 11 / 20, true);
}

}  // namespace user
