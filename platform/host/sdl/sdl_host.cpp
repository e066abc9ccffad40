// The SDL host: start-up with its hints, the covered window, presenting, the wait that watches
// SDL's connection, the cover's and the signal pipe at once, and the clock.
#include "platform/host/sdl/sdl_host.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/host/sdl/sdl_keycode_vk.h"
#include "platform/host/sdl/termination_signals.h"
#include "platform/host/sdl/x11_cover.h"
#include "platform/host/sdl/x11_hosted_window.h"
#include "platform/host/sdl/x11_plain_text.h"
#include "platform/host/sdl/x11_resources.h"

namespace host {
namespace {

Event simpleEvent(EventType type) {
  Event event;
  event.type = type;
  return event;
}

// The layer's screen rows are 0x00RRGGBB words, which SDL calls RGB888.
constexpr Uint32 kScreenFormat = SDL_PIXELFORMAT_RGB888;

// Where SDL's waits cannot see the signal pipe (no X connection to watch), they are cut into
// slices this long.
constexpr int kSdlWaitSlice = 20;

}  // namespace

std::unique_ptr<SdlHost> SdlHost::start(SdlHostOptions options, std::string& error) {
  // Software surfaces, so that presenting a rectangle sends only that rectangle.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Otherwise SDL keeps the display from ever blanking or powering down behind the saver.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The host's own handlers end the program through its teardown.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open the display: ") + SDL_GetError();
    return nullptr;
  }
  // SDL falls back on drivers that show nothing; a saver that nobody can see or end is only
  // wanted when asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool invisible = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 ||
                                               std::strcmp(driver, "dummy") == 0);
  if (invisible && (asked == nullptr || SDL_strcasestr(asked, driver) == nullptr)) {
    SDL_Quit();
    error =
        "cannot open the display: no display found (set DISPLAY, or SDL_VIDEODRIVER=offscreen "
        "to run without one)";
    return nullptr;
  }
  std::unique_ptr<X11HostedWindow> hosted;
  if (options.hostedWindow) {
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
      SDL_Quit();
      error = "hosted mode needs an X11 display";
      return nullptr;
    }
    hosted = X11HostedWindow::open(*options.hostedWindow, error);
    if (!hosted) {
      SDL_Quit();
      return nullptr;
    }
  }
  std::unique_ptr<SdlHost> host(new SdlHost(options, std::move(hosted)));
  if (host->width_ <= 0 || host->height_ <= 0) {
    error = "cannot open the display: it reports no screen size";
    return nullptr;
  }
  return host;
}

SdlHost::SdlHost(SdlHostOptions& options, std::unique_ptr<X11HostedWindow> hosted)
    : hosted_(std::move(hosted)),
      soundOn_(options.sound),
      sleepDelay_(std::move(options.sleepDelay)),
      sound_(std::make_unique<SdlSound>()) {
  startMilliseconds_ = monotonicMilliseconds();
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!hosted_ && driver != nullptr && std::strcmp(driver, "x11") == 0) {
    cover_ = X11Cover::connect();
  }
  if (driver != nullptr && std::strcmp(driver, "x11") == 0) dpi_ = displayXftDpi();
  if (hosted_) {
    width_ = hosted_->width();
    height_ = hosted_->height();
  } else if (cover_) {
    // Before any window of ours opens, so the picture is what the user was looking at.
    cover_->keepDesktop();
    width_ = cover_->rootWidth();
    height_ = cover_->rootHeight();
  } else {
    SDL_Rect all{};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect bounds{};
      if (SDL_GetDisplayBounds(i, &bounds) == 0) SDL_UnionRect(&all, &bounds, &all);
    }
    width_ = all.w;
    height_ = all.h;
  }
  width_ = std::min(width_, int(Surface::kMaxSide));
  height_ = std::min(height_, int(Surface::kMaxSide));
  signalFd_ = installTerminationSignals(hosted_ != nullptr);
  applyTextInput();
}

SdlHost::~SdlHost() {
  sound_.reset();
  windows_.closeAll();
  closeCover();
  SDL_Quit();
  cover_.reset();
  hosted_.reset();
  removeTerminationSignals();
}

std::int64_t SdlHost::monotonicMilliseconds() const {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

DWORD SdlHost::milliseconds() { return DWORD(monotonicMilliseconds() - startMilliseconds_); }

std::int64_t SdlHost::calendarSeconds() { return std::int64_t(time(nullptr)); }

void SdlHost::sleepUntil(DWORD when) {
  const auto ahead = std::int32_t(when - milliseconds());
  if (ahead <= 0) return;
  const std::int64_t target = monotonicMilliseconds() + ahead;
  const timespec until{time_t(target / 1000), long(target % 1000) * 1000000};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

bool SdlHost::desktopPicture(Surface& picture) {
  if (hosted_) return hosted_->readDesktop(picture);
  return cover_ && cover_->readDesktop(picture);
}

bool SdlHost::hostedWindowGone() const { return hosted_ && hosted_->gone(); }

bool SdlHost::takeRestart() {
  if (!restart_ || terminated_) return false;
  restart_ = false;
  ending_ = false;
  width_ = std::min(hosted_->width(), int(Surface::kMaxSide));
  height_ = std::min(hosted_->height(), int(Surface::kMaxSide));
  return true;
}

void SdlHost::setCovered(bool covered) {
  if (covered == covered_) return;
  covered_ = covered;
  if (covered) {
    // Everything shows inside the cover now; the layer arranges its windows again after it.
    windows_.closeAll();
    if (hosted_) {
      openHosted();
    } else {
      openCover();
    }
    // Covered and grabbed (or as near as the grabs allow after their patience), or drawing in
    // the daemon's window: an idle daemon's suspend may go on.
    sleepDelay_.release();
  } else {
    closeCover();
  }
  applyTextInput();
}

void SdlHost::arrangeWindows(std::span<const HostWindow> windows) {
  // Hosted, the daemon's window is the one place to show anything.
  if (covered_ || hosted_) return;
  // A window of the layer's shows with no cover coming (the configuration dialog): nothing
  // for a suspend to wait for.
  if (!windows.empty()) sleepDelay_.release();
  windows_.arrange(windows);
  if (sdlFd_ < 0) sdlFd_ = windows_.connectionFd();
}

void SdlHost::openCover() {
  Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
  int width = width_;
  int height = height_;
  if (cover_) {
    // The whole root, every monitor of it; the cover keeps it so.
    width = cover_->rootWidth();
    height = cover_->rootHeight();
  } else {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  // No window manager may move, decorate or restack the cover (other windows stay managed).
  SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "1");
  window_ = SDL_CreateWindow("KAVRIN", 0, 0, width, height, flags);
  SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "0");
  if (window_ == nullptr) {
    std::fprintf(stderr, "kavrin: cannot open the saver's window: %s\n", SDL_GetError());
    return;
  }
  SDL_ShowCursor(SDL_DISABLE);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
    sdlFd_ = ConnectionNumber(info.info.x11.display);
    if (cover_) cover_->engage(info.info.x11.window);
  } else {
    SDL_SetWindowGrab(window_, SDL_TRUE);
    SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
  }
  clearBeyondScreen();
  queueExposed();
}

// SDL draws into the daemon's window as into one of its own; the window is the daemon's, so
// SDL_DestroyWindow leaves it be.
void SdlHost::openHosted() {
  // SDL would mark the daemon's window as a drop target otherwise, a property that outlives us.
  for (const Uint32 type : {SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE}) {
    SDL_EventState(type, SDL_DISABLE);
  }
  window_ = SDL_CreateWindowFrom(reinterpret_cast<const void*>(std::uintptr_t(hosted_->window())));
  if (window_ == nullptr) {
    std::fprintf(stderr, "kavrin: cannot draw on the daemon's window: %s\n", SDL_GetError());
    return;
  }
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
    sdlFd_ = ConnectionNumber(info.info.x11.display);
  }
  queueExposed();
}

// Another client destroyed the covering window: a new one goes up at once, and the layer
// presents the whole screen into it.
void SdlHost::reopenCover() {
  std::fprintf(stderr, "kavrin: another client destroyed the saver's window; opening it again\n");
  // SDL unmaps a window it destroys and waits for the UnmapNotify, which a window that died
  // with an ancestor never sends: one is put back in SDL's queue so that the wait ends.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.display = info.info.x11.display;
    unmapped.xunmap.event = info.info.x11.window;
    unmapped.xunmap.window = info.info.x11.window;
    XPutBackEvent(info.info.x11.display, &unmapped);
  }
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  openCover();
}

void SdlHost::closeCover() {
  if (cover_) cover_->release();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (!hosted_) SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
}

void SdlHost::present(const Surface& screen, std::span<const RECT> rectangles) {
  if (!covered_) {
    windows_.present(screen, rectangles);
    return;
  }
  if (window_ == nullptr || screen.format() != PixelFormat::kXrgb32) return;
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target == nullptr) return;
  const int right = std::min({screen.width(), target->w, width_});
  const int bottom = std::min({screen.height(), target->h, height_});
  std::vector<SDL_Rect> changed;
  changed.reserve(rectangles.size());
  for (const RECT& rectangle : rectangles) {
    const int left = std::max<int>(rectangle.left, 0);
    const int top = std::max<int>(rectangle.top, 0);
    const int width = std::min<int>(rectangle.right, right) - left;
    const int height = std::min<int>(rectangle.bottom, bottom) - top;
    if (width <= 0 || height <= 0) continue;
    auto* out = static_cast<std::uint8_t*>(target->pixels) + std::size_t(top) * target->pitch +
                std::size_t(left) * target->format->BytesPerPixel;
    SDL_ConvertPixels(width, height, kScreenFormat, screen.row32(top) + left,
                      int(screen.stride()), target->format->format, out, target->pitch);
    changed.push_back(SDL_Rect{left, top, width, height});
  }
  if (!changed.empty()) SDL_UpdateWindowSurfaceRects(window_, changed.data(), int(changed.size()));
}

// What lies beyond the layer's screen (after the root grew) stays black.
void SdlHost::clearBeyondScreen() {
  if (window_ == nullptr) return;
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target == nullptr) return;
  SDL_Rect beyond[2];
  int count = 0;
  if (target->w > width_) beyond[count++] = SDL_Rect{width_, 0, target->w - width_, target->h};
  if (target->h > height_) beyond[count++] = SDL_Rect{0, height_, width_, target->h - height_};
  for (int i = 0; i < count; ++i) SDL_FillRect(target, &beyond[i], 0);
  if (count > 0) SDL_UpdateWindowSurfaceRects(window_, beyond, count);
}

void SdlHost::queueExposed() {
  for (const Event& event : pending_) {
    if (event.type == EventType::kExposed) return;
  }
  pending_.push_back(simpleEvent(EventType::kExposed));
}

void SdlHost::followRootSize() {
  if (!cover_ || !cover_->takeRootResized() || window_ == nullptr) return;
  // The cover has resized the window already; SDL learns the size from its own connection,
  // and asking again makes sure of it before the surface is fetched.
  SDL_SetWindowSize(window_, cover_->rootWidth(), cover_->rootHeight());
  clearBeyondScreen();
  queueExposed();
}

void SdlHost::pumpSdl() {
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    if (event.type == SDL_WINDOWEVENT) {
      handleWindowEvent(event.window);
    } else if (hosted_) {
      // The daemon owns the input.
      continue;
    } else if (!cover_ || !covered_) {
      // With the cover, keys and the mouse come from its grabs: what reaches SDL's window
      // directly was sent by another client.
      handleInputEvent(event);
    }
  }
}

void SdlHost::handleWindowEvent(const SDL_WindowEvent& event) {
  if (!covered_) {
    windows_.handleWindowEvent(event, pending_);
    return;
  }
  if (window_ == nullptr || event.windowID != SDL_GetWindowID(window_)) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      // SDL's window surface holds everything shown: it is sent again whole, without the
      // layer.
      if (SDL_GetWindowSurface(window_) != nullptr) SDL_UpdateWindowSurface(window_);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A new surface: its pixels must come from the layer again.
      clearBeyondScreen();
      queueExposed();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      pending_.push_back(simpleEvent(EventType::kCloseRequested));
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Under the cover the keyboard belongs to its grab, which it takes back itself.
      if (!cover_) pending_.push_back(simpleEvent(EventType::kFocusLost));
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (!cover_) pending_.push_back(simpleEvent(EventType::kFocusGained));
      break;
    default:
      break;
  }
}

void SdlHost::handleInputEvent(const SDL_Event& event) {
  Event out;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.type = event.type == SDL_KEYDOWN ? EventType::kKeyDown : EventType::kKeyUp;
      out.virtualKey = virtualKeyFromSdlKeycode(event.key.keysym.sym);
      out.altDown = (event.key.keysym.mod & KMOD_ALT) != 0 || event.key.keysym.sym == SDLK_LALT ||
                    event.key.keysym.sym == SDLK_RALT;
      out.shiftDown = (event.key.keysym.mod & KMOD_SHIFT) != 0;
      out.ctrlDown = (event.key.keysym.mod & KMOD_CTRL) != 0;
      break;
    case SDL_MOUSEMOTION:
      out.type = EventType::kMouseMove;
      out.x = event.motion.x;
      out.y = event.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_MIDDLE &&
          event.button.button != SDL_BUTTON_RIGHT) {
        return;
      }
      out.type = event.type == SDL_MOUSEBUTTONDOWN ? EventType::kButtonDown : EventType::kButtonUp;
      out.button = event.button.button == SDL_BUTTON_LEFT     ? MouseButton::kLeft
                   : event.button.button == SDL_BUTTON_MIDDLE ? MouseButton::kMiddle
                                                              : MouseButton::kRight;
      out.x = event.button.x;
      out.y = event.button.y;
      break;
    case SDL_SYSWMEVENT:
      if (!textInput_) plainTextFromKeyPress(*event.syswm.msg, pending_);
      return;
    case SDL_TEXTINPUT: {
      // One event per character: split the UTF-8 text at its lead bytes.
      const char* text = event.text.text;
      for (std::size_t i = 0; text[i] != '\0';) {
        std::size_t length = 1;
        while (text[i + length] != '\0' && (text[i + length] & 0xC0) == 0x80) ++length;
        Event typed;
        typed.type = EventType::kText;
        std::memcpy(typed.text, text + i, std::min(length, sizeof typed.text - 1));
        pending_.push_back(typed);
        i += length;
      }
      return;
    }
    default:
      return;
  }
  if (!covered_ && event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) {
    // In the coordinates of the host window it happened in.
    const Uint32 from = event.type == SDL_MOUSEMOTION ? event.motion.windowID : event.button.windowID;
    const std::optional<POINT> origin = windows_.origin(from);
    if (!origin) return;
    out.x += origin->x;
    out.y += origin->y;
  } else if (window_ != nullptr && event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) {
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    out.x += x;
    out.y += y;
  }
  pending_.push_back(out);
}

std::optional<Event> SdlHost::waitEvent(std::optional<DWORD> deadline) {
  for (;;) {
    if (takeTerminationRequest()) {
      // For good: a resize that ended the same run must not start the program again.
      terminated_ = true;
      return simpleEvent(EventType::kTerminate);
    }
    if (hosted_) {
      hosted_->pump(pending_);
      // A new size starts the scene again; a window that is gone has nothing to show.
      if (hosted_->takeResized()) restart_ = true;
      if ((restart_ || hosted_->gone()) && !ending_) {
        ending_ = true;
        return simpleEvent(EventType::kTerminate);
      }
    }
    // The cover first: what it does to the window shows up on SDL's connection, which is
    // read last, so that neither holds events unread while we wait.
    if (cover_) {
      cover_->pump(pending_);
      if (cover_->takeWindowLost() && window_ != nullptr) reopenCover();
      followRootSize();
    }
    pumpSdl();
    if (!pending_.empty()) {
      const Event event = pending_.front();
      pending_.pop_front();
      return event;
    }
    int timeout = -1;
    if (deadline) {
      const auto left = std::int32_t(*deadline - milliseconds());
      if (left <= 0) return std::nullopt;
      timeout = left;
    }
    const int check = cover_ ? cover_->millisecondsToCheck() : -1;
    if (check >= 0 && (timeout < 0 || check < timeout)) timeout = check;

    const int xFd = cover_ ? cover_->connectionFd() : hosted_ ? hosted_->connectionFd() : -1;
    if (xFd < 0) {
      SDL_WaitEventTimeout(nullptr, timeout < 0 ? kSdlWaitSlice : std::min(timeout, kSdlWaitSlice));
      continue;
    }
    pollfd watched[3];
    nfds_t count = 0;
    for (const int fd : {signalFd_, xFd, sdlFd_}) {
      if (fd >= 0) watched[count++] = pollfd{fd, POLLIN, 0};
    }
    poll(watched, count, timeout);
  }
}

POINT SdlHost::cursorPosition() {
  // Hosted, the pointer is the daemon's: it stays where the program first saw it.
  if (hosted_) return POINT{0, 0};
  if (cover_) return cover_->pointer();
  int x = 0;
  int y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  return POINT{std::int16_t(x), std::int16_t(y)};
}

void SdlHost::moveCursor(int x, int y) {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  if (hosted_) return;
  if (cover_) {
    cover_->warpPointer(x, y);
  } else {
    SDL_WarpMouseGlobal(x, y);
  }
}

void SdlHost::showCursor(bool visible) {
  cursorVisible_ = visible;
  // Under the cover the cursor stays hidden whatever the layer asks; hosted, it is the daemon's.
  if (!covered_ && !hosted_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlHost::setTextInput(bool enabled) {
  textInput_ = enabled;
  applyTextInput();
}

// SDL's text input (and with it the input method) runs only for SDL's own input path and never
// under the cover; the cover types its text from the keyboard map alone.
void SdlHost::applyTextInput() {
  if (textInput_ && !covered_) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
  // With the input method off, the host's windows still type by the keyboard map.
  SDL_EventState(SDL_SYSWMEVENT, !covered_ && !textInput_ ? SDL_ENABLE : SDL_DISABLE);
}

void SdlHost::playSound(const PcmFormat& format, std::span<const BYTE> samples) {
  if (soundOn_) sound_->play(format, samples);
}

void SdlHost::stopSound() { sound_->stop(); }

bool SdlHost::soundPlaying() { return sound_->playing(); }

}  // namespace host
