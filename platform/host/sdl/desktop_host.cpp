// The desktop host: the covering window opened, held, reopened and closed, input taken from
// SDL only where the cover brings none, and the windowed dialogs otherwise.
#include "platform/host/sdl/desktop_host.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/host/sdl/sdl_input.h"
#include "platform/host/sdl/sdl_x11_window.h"

namespace host {

DesktopHost::DesktopHost(SdlHostOptions options, std::unique_ptr<ScreenCover> cover)
    : SdlHost(options, cover->width(), cover->height()), cover_(std::move(cover)) {
  presenter_ = cover_->presenter();
}

DesktopHost::~DesktopHost() {
  windows_.closeAll();
  closeCover();
  endSdl();
}

bool DesktopHost::desktopPicture(Surface& picture) {
  return readDesktopPicture(picture, [this](Surface& whole) { return cover_->desktopPicture(whole); });
}

void DesktopHost::setCovered(bool covered) {
  if (covered == covered_) return;
  if (covered) {
    // Everything shows inside the cover now; the layer arranges its windows again after it.
    windows_.closeAll();
    openCover();
    releaseSleepDelayOnceLocked();
  } else {
    closeCover();
  }
  setCoveredState(covered);
}

void DesktopHost::arrangeWindows(std::span<const HostWindow> windows) {
  if (covered_) return;
  // A window of the layer's shows with no cover coming (the configuration dialog): nothing
  // for a suspend to wait for.
  if (!windows.empty()) sleepDelay_.release();
  windows_.arrange(windows);
  if (sdlFd_ < 0) sdlFd_ = windows_.connectionFd();
}

void DesktopHost::openCover() {
  SDL_Window* window = openCoverWindow();
  if (window == nullptr) {
    std::fprintf(stderr, "kavrin: cannot open the saver's window: %s\n", SDL_GetError());
    return;
  }
  SDL_ShowCursor(SDL_DISABLE);
  const int fd = sdlConnectionFd(window);
  if (fd >= 0) sdlFd_ = fd;
  cover_->engage(window);
  screen_ = window;
  clearBeyondScreen();
  queueExposed();
}

SDL_Window* DesktopHost::openCoverWindow() {
  // A guard's cover window: the guard holds it, the host only draws.
  if (const std::uint32_t foreign = cover_->foreignWindow()) return sdlWindowOnForeign(foreign);
  // The whole screen, every monitor of it; an X11 cover keeps it so.
  const Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | cover_->windowFlags();
  // No window manager may move, decorate or restack the cover (other windows stay managed).
  SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "1");
  SDL_Window* window =
      SDL_CreateWindow("KAVRIN", 0, 0, cover_->width(), cover_->height(), flags);
  SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "0");
  return window;
}

// Another client destroyed the covering window: a new one goes up at once, and the layer
// presents the whole screen into it.
void DesktopHost::reopenCover() {
  if (!windowLossReported_) {
    std::fprintf(stderr, "kavrin: another client destroyed the saver's window; opening it again\n");
    windowLossReported_ = true;
  }
  closeScreen();
  openCover();
}

void DesktopHost::closeCover() {
  cover_->release();
  closeScreen();
  SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
}

void DesktopHost::present(const Surface& screen, std::span<const RECT> rectangles) {
  if (covered_) {
    presentScreen(screen, rectangles);
    if (scale() > 1) {
      cover_->presented(toPhysical(rectangles));
    } else {
      cover_->presented(rectangles);
    }
  } else {
    windows_.present(screen, rectangles);
  }
}

void DesktopHost::followScreenSize() {
  if (!cover_->takeResized() || screen_ == nullptr) return;
  // The cover has resized the window already; SDL learns the size from its own connection,
  // and asking again makes sure of it before the surface is fetched.
  SDL_SetWindowSize(screen_, cover_->width(), cover_->height());
  clearBeyondScreen();
  queueExposed();
}

// Covered and every grab held: an idle daemon's suspend may go on. Until then the cover keeps
// asking for the grabs, and the suspend waits.
void DesktopHost::releaseSleepDelayOnceLocked() {
  if (cover_->holdsInput()) sleepDelay_.release();
}

void DesktopHost::pumpCover() {
  const std::size_t before = pending_.size();
  cover_->pump(pending_);
  for (std::size_t i = before; i < pending_.size(); ++i) toLogical(pending_[i]);
}

std::optional<Event> DesktopHost::pumpOwnConnection() {
  pumpCover();
  // Also when the last window could not be opened (the window to draw on went before SDL could
  // take it): the cover's next window is tried.
  if (cover_->takeWindowLost(screen_) && covered_) reopenCover();
  if (cover_->repaintDrawnOver(screen_)) queueExposed();
  if (covered_) releaseSleepDelayOnceLocked();
  followScreenSize();
  return std::nullopt;
}

// While the program sleeps, the cover's connection is still served: what another client does
// to the cover is undone at once, and what it draws over is painted black at once and
// presented again at the program's next look at its messages, where a lost window is reopened
// too.
void DesktopHost::sleepUntil(DWORD when) {
  const int fd = cover_->connectionFd();
  if (!covered_ || fd < 0) {
    SdlHost::sleepUntil(when);
    return;
  }
  for (;;) {
    const auto ahead = std::int32_t(when - milliseconds());
    if (ahead <= 0) return;
    const int check = cover_->millisecondsToCheck();
    pollfd watched{fd, POLLIN, 0};
    poll(&watched, 1, check >= 0 && check < ahead ? check : ahead);
    pumpCover();
    if (cover_->repaintDrawnOver(screen_)) queueExposed();
  }
}

void DesktopHost::handleSdlEvent(const SDL_Event& event) {
  // SDL follows a window's gaining the keyboard with presses of the modifiers the server
  // reports down, which may be the keys that opened a popup menu, already let go: no key of
  // the user's, and an Alt one would leave the menu at once.
  const bool afterFocus = std::exchange(justFocused_, false);
  if (event.type == SDL_KEYDOWN && isModifierKey(event.key.keysym.sym)) {
    justFocused_ = afterFocus;
    if (afterFocus) return;
  }
  if (event.type == SDL_WINDOWEVENT) {
    justFocused_ = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    if (covered_) {
      // Under an X11 cover the keyboard belongs to its grab, which it takes back itself.
      handleScreenEvent(event.window, !cover_->bringsInput());
    } else {
      windows_.handleWindowEvent(event.window, pending_);
    }
  } else if (!covered_ || !cover_->bringsInput()) {
    // With the X11 cover, keys and the mouse come from its grabs: what reaches SDL's window
    // directly was sent by another client.
    handleInputEvent(event);
  }
}

void DesktopHost::handleInputEvent(const SDL_Event& event) {
  Uint32 windowId = 0;
  std::optional<Event> out = keyOrPointerEvent(event, &windowId);
  if (!out) {
    typedText(event, textInput_, pending_);
    return;
  }
  if (out->type != EventType::kKeyDown && out->type != EventType::kKeyUp) {
    // In the coordinates of the host window it happened in.
    std::optional<POINT> origin;
    if (!covered_) {
      origin = windows_.origin(windowId);
      if (!origin) return;
    } else if (screen_ != nullptr) {
      int x = 0;
      int y = 0;
      SDL_GetWindowPosition(screen_, &x, &y);
      origin = POINT{std::int16_t(x), std::int16_t(y)};
    }
    if (origin) {
      out->x += origin->x;
      out->y += origin->y;
    }
    if (covered_) toLogical(*out);
  }
  pending_.push_back(*out);
}

void DesktopHost::moveCursor(int x, int y) {
  cover_->warpPointer(std::clamp(x, 0, screenWidth() - 1) * scale(),
                      std::clamp(y, 0, screenHeight() - 1) * scale());
}

void DesktopHost::showCursor(bool visible) {
  cursorVisible_ = visible;
  // Under the cover the cursor stays hidden whatever the layer asks.
  if (!covered_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace host
