// The covered screen on X11: the cover of x11/ holds SDL's covering window over the whole
// root on its own connection, takes the grabs and brings the input; it kept the desktop's
// picture before any window of ours opened. The screen is put into that window on the same
// connection (x11_shm_present.h), so SDL's video only opens the window.
#pragma once

#include <memory>

#include "platform/host/sdl/screen_cover.h"
#include "platform/host/x11/x11_cover.h"
#include "platform/host/x11/x11_shm_present.h"

namespace host {

class X11ScreenCover final : public ScreenCover {
 public:
  // Null when the cover cannot connect to the display.
  static std::unique_ptr<X11ScreenCover> connect();

  int width() const override { return cover_->rootWidth(); }
  int height() const override { return cover_->rootHeight(); }
  bool desktopPicture(Surface& picture) override { return cover_->readDesktop(picture); }
  bool anotherCopyCovers(std::string_view program) override {
    return cover_->instanceSelection().anotherCopyCovers(program);
  }
  Uint32 windowFlags() const override { return 0; }
  void engage(SDL_Window* window) override;
  void release() override;
  X11ShmPresenter* presenter() override { return &presenter_; }
  bool bringsInput() const override { return true; }
  bool holdsInput() const override { return cover_->grabsHeld(); }
  void pump(std::deque<Event>& input) override { cover_->pump(input); }
  void presented(std::span<const RECT> rectangles) override { cover_->presented(rectangles); }
  bool repaintDrawnOver(SDL_Window* window) override;
  bool takeWindowLost(SDL_Window* window) override;
  bool takeResized() override { return cover_->takeRootResized(); }
  int connectionFd() const override { return cover_->connectionFd(); }
  int millisecondsToCheck() const override { return cover_->millisecondsToCheck(); }
  POINT pointer() override { return cover_->pointer(); }
  void warpPointer(int x, int y) override { cover_->warpPointer(x, y); }

 private:
  explicit X11ScreenCover(std::unique_ptr<X11Cover> cover)
      : cover_(std::move(cover)), presenter_(cover_->connection()) {}

  std::unique_ptr<X11Cover> cover_;
  X11ShmPresenter presenter_;
};

}  // namespace host
