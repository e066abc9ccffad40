// The host of a hosted run: the screen is a window that a screen-saver daemon made
// (x11_hosted_window.h), or the root window, and the layer's covering window is put into it by
// the presenter on the watcher's connection (SDL never touches that window).
// Nothing is grabbed, input is ignored (the daemon owns it), the pointer stays the daemon's,
// and SIGUSR1 ends the program too. A resize of that window ends the run, and takeRunEnd()
// tells the caller to start the program again at the new size; a window the daemon destroyed
// ends it for good.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/sdl/sdl_host.h"
#include "platform/host/x11/x11_hosted_window.h"
#include "platform/host/x11/x11_shm_present.h"

namespace host {

class HostedHost final : public SdlHost {
 public:
  // On SDL's video, already started; `id` names the daemon's window, none the root window.
  // Null, with the reason in `error`, when the display is not X11 or has no such window.
  static std::unique_ptr<HostedHost> start(SdlHostOptions options,
                                           std::optional<std::uint32_t> id, std::string& error);
  ~HostedHost() override;

  bool desktopPicture(Surface& picture) override {
    return readDesktopPicture(picture, [this](Surface& whole) { return window_->readDesktop(whole); });
  }
  void present(const Surface& screen, std::span<const RECT> rectangles) override;
  void setCovered(bool covered) override;
  // The pointer is the daemon's: it stays where the program first saw it.
  POINT cursorPosition() override { return POINT{0, 0}; }
  void moveCursor(int /*x*/, int /*y*/) override {}
  void showCursor(bool /*visible*/) override {}
  RunEnd takeRunEnd() override;

 private:
  HostedHost(SdlHostOptions& options, std::unique_ptr<X11HostedWindow> window);

  std::optional<Event> pumpOwnConnection() override;
  void handleSdlEvent(const SDL_Event& event) override;
  int ownConnectionFd() const override { return window_->connectionFd(); }

  std::unique_ptr<X11HostedWindow> window_;
  X11ShmPresenter windowPresenter_;  // on the watcher's connection, which outlives it
  bool restart_ = false;
  bool ending_ = false;  // the run was told to end because of the window
};

}  // namespace host
