// SDL's window reaches the cover as the X11 window behind it; a window SDL cannot name as one
// is left without grabs, as the cover cannot hold it. What another client draws over in it
// is painted black at once and presented again by the layer, as the presenter keeps no copy
// of the screen.
#include "platform/host/sdl/x11_screen_cover.h"

#include "platform/host/sdl/sdl_x11_window.h"
#include "platform/host/x11/x11_borrowed_connection.h"

namespace host {

std::unique_ptr<X11ScreenCover> X11ScreenCover::connect() {
  std::unique_ptr<X11Cover> cover = X11Cover::connect();
  if (!cover) return nullptr;
  // Before any window of ours opens, so the picture is what the user was looking at.
  cover->keepDesktop();
  return std::unique_ptr<X11ScreenCover>(new X11ScreenCover(std::move(cover)));
}

void X11ScreenCover::engage(SDL_Window* window) {
  const std::optional<X11WindowOfSdl> x11 = x11WindowOf(window);
  if (!x11) return;
  // Everything SDL set on its window is on the server before the cover keeps its properties.
  XSync(x11->display, False);
  // SDL's focus handling is of no use under the cover, whose input is the grabs'.
  stopFocusEvents(x11->display, x11->window);
  cover_->engage(x11->window);
  presenter_.aim(x11->window);
}

void X11ScreenCover::release() {
  presenter_.aim(None);
  cover_->release();
}

bool X11ScreenCover::repaintDrawnOver(SDL_Window* window) {
  std::vector<RECT> areas;
  if (window == nullptr || !cover_->takeDrawnOver(areas)) return false;
  presenter_.blackOut(areas);
  cover_->presented(areas);
  return true;
}

bool X11ScreenCover::takeWindowLost(SDL_Window* window) {
  if (!cover_->takeWindowLost()) return false;
  presenter_.aim(None);
  // SDL unmaps a window it destroys and waits for the UnmapNotify, which a window that died
  // with an ancestor never sends: one is put back in SDL's queue so that the wait ends.
  if (const std::optional<X11WindowOfSdl> x11 = x11WindowOf(window)) {
    putBackUnmap(x11->display, x11->window);
  }
  return true;
}

}  // namespace host
