// The covered screen of a saver that a guard process runs: it draws into the guard's cover
// window, as the hosted host draws into a daemon's; input, the pointer's place and the cover's
// changes come only from the guard's socket (saver_link.h), where it answers heartbeats. The
// screen is put into that window on a connection of the saver's own (x11_shm_present.h), on
// which what another client draws over in it is found too, in order with our drawing, painted
// black at once and presented again by the layer.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <span>

#include "platform/host/guard/guard_message.h"
#include "platform/host/guard/saver_link.h"
#include "platform/host/sdl/screen_cover.h"
#include "platform/host/x11/x11_drawn_over.h"
#include "platform/host/x11/x11_shm_present.h"

namespace host {

class GuardedScreenCover final : public ScreenCover {
 public:
  explicit GuardedScreenCover(SaverLink& link);
  ~GuardedScreenCover() override;
  GuardedScreenCover(const GuardedScreenCover&) = delete;
  GuardedScreenCover& operator=(const GuardedScreenCover&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  bool desktopPicture(Surface& picture) override { return link_.readPicture(picture); }
  Uint32 windowFlags() const override { return 0; }
  std::uint32_t foreignWindow() const override { return window_; }
  void engage(SDL_Window* window) override;
  void release() override;
  bool bringsInput() const override { return true; }
  void pump(std::deque<Event>& input) override;
  bool takeWindowLost(SDL_Window* window) override;
  bool takeResized() override;
  int connectionFd() const override { return link_.fd(); }
  POINT pointer() override { return pointer_; }
  void warpPointer(int x, int y) override;
  void presented(std::span<const RECT> rectangles) override;
  bool repaintDrawnOver(SDL_Window* window) override;
  X11ShmPresenter* presenter() override { return presenter_.get(); }

 private:
  void handle(const GuardMessage& message, std::deque<Event>& input);
  void guardGone(std::deque<Event>& input);

  SaverLink& link_;
  std::uint32_t window_;
  int width_;
  int height_;
  bool engaged_ = false;
  bool adopted_ = false;  // SDL's connection's errors are the host's to answer
  bool windowLost_ = false;
  bool resized_ = false;
  bool ended_ = false;
  POINT pointer_{};
  Display* watcher_ = nullptr;  // the presenter's and the drawn-over areas' own connection
  std::unique_ptr<X11DrawnOver> drawnOver_;
  std::unique_ptr<X11ShmPresenter> presenter_;
};

}  // namespace host
