// The hosted host: the presenter puts the screen into the daemon's window on the watcher's
// connection, which also brings its exposures, and the window's end or new size ends the run
// once.
#include "platform/host/sdl/hosted_host.h"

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
    : SdlHost(options, window->width(), window->height()),
      window_(std::move(window)),
      windowPresenter_(window_->connection()) {
  presenter_ = &windowPresenter_;
}

HostedHost::~HostedHost() { endSdl(); }

void HostedHost::setCovered(bool covered) {
  if (covered == covered_) return;
  if (covered) {
    windowPresenter_.aim(window_->window());
    queueExposed();
    // Drawing in the daemon's window: an idle daemon's suspend may go on.
    sleepDelay_.release();
  } else {
    windowPresenter_.aim(None);
  }
  setCoveredState(covered);
}

void HostedHost::present(const Surface& screen, std::span<const RECT> rectangles) {
  if (covered_) presentScreen(screen, rectangles);
}

std::optional<Event> HostedHost::pumpOwnConnection() {
  window_->pump(pending_);
  // A new size starts the scene again; a window that is gone has nothing to show.
  if (window_->takeResized()) restart_ = true;
  if (window_->gone()) windowPresenter_.aim(None);
  if ((restart_ || window_->gone()) && !ending_) {
    ending_ = true;
    return simpleEvent(EventType::kTerminate);
  }
  return std::nullopt;
}

// The daemon owns the input, and SDL has no window of ours.
void HostedHost::handleSdlEvent(const SDL_Event& /*event*/) {}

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
