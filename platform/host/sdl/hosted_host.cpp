// The hosted host: SDL draws into the daemon's window as into one of its own (the window is
// the daemon's, so SDL_DestroyWindow leaves it be), and the window's end or new size ends the
// run once.
#include "platform/host/sdl/hosted_host.h"

#include <cstdio>

#include "platform/host/sdl/sdl_x11_window.h"

namespace host {

std::unique_ptr<HostedHost> HostedHost::start(SdlHostOptions options,
                                              std::optional<std::uint32_t> id,
                                              std::string& error) {
  if (!sdlVideoIsX11()) {
    error = "hosted mode needs an X11 display";
    return nullptr;
  }
  std::unique_ptr<X11HostedWindow> window = X11HostedWindow::open(id, error);
  if (!window) return nullptr;
  return std::unique_ptr<HostedHost>(new HostedHost(options, std::move(window)));
}

HostedHost::HostedHost(SdlHostOptions& options, std::unique_ptr<X11HostedWindow> window)
    : SdlHost(options, window->width(), window->height()), window_(std::move(window)) {}

HostedHost::~HostedHost() {
  closeScreen();
  endSdl();
}

void HostedHost::setCovered(bool covered) {
  if (covered == covered_) return;
  if (covered) {
    openScreen();
    // Drawing in the daemon's window: an idle daemon's suspend may go on.
    sleepDelay_.release();
  } else {
    closeScreen();
  }
  setCoveredState(covered);
}

void HostedHost::openScreen() {
  SDL_Window* window = sdlWindowOnForeign(std::uint32_t(window_->window()));
  if (window == nullptr) {
    std::fprintf(stderr, "kavrin: cannot draw on the daemon's window: %s\n", SDL_GetError());
    return;
  }
  const int fd = sdlConnectionFd(window);
  if (fd >= 0) sdlFd_ = fd;
  screen_ = window;
  queueExposed();
}

void HostedHost::present(const Surface& screen, std::span<const RECT> rectangles) {
  if (covered_) presentScreen(screen, rectangles);
}

std::optional<Event> HostedHost::pumpOwnConnection() {
  window_->pump(pending_);
  // A new size starts the scene again; a window that is gone has nothing to show.
  if (window_->takeResized()) restart_ = true;
  if ((restart_ || window_->gone()) && !ending_) {
    ending_ = true;
    return simpleEvent(EventType::kTerminate);
  }
  return std::nullopt;
}

void HostedHost::handleSdlEvent(const SDL_Event& event) {
  // The daemon owns the input.
  if (event.type == SDL_WINDOWEVENT && covered_) handleScreenEvent(event.window, true);
}

RunEnd HostedHost::takeRunEnd() {
  if (restart_ && !terminated()) {
    restart_ = false;
    ending_ = false;
    setScreenSize(window_->width(), window_->height());
    return RunEnd::kScreenResized;
  }
  if (window_->gone()) return RunEnd::kScreenGone;
  return RunEnd::kFinished;
}

}  // namespace host
