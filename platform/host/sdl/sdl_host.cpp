// The SDL hosts' common part: start-up with its hints, the clock, the screen's window while
// covered, and the wait.
#include "platform/host/sdl/sdl_host.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/host/monotonic_clock.h"
#include "platform/host/sdl/screen_scale.h"
#include "platform/host/sdl/sdl_present.h"
#include "platform/host/sdl/termination_signals.h"
#include "platform/host/x11/x11_resources.h"
#include "platform/host/x11/x11_shm_present.h"

namespace host {
namespace {

// Where SDL's waits cannot see the signal pipe (no X connection to watch), they are cut into
// slices this long.
constexpr int kSdlWaitSlice = 20;

}  // namespace

Event simpleEvent(EventType type) {
  Event event;
  event.type = type;
  return event;
}

bool startSdlVideo(std::string& error) {
  // Software surfaces, so that presenting a rectangle sends only that rectangle.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Otherwise SDL keeps the display from ever blanking or powering down behind the saver.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The host's own handlers end the program through its teardown.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open the display: ") + SDL_GetError();
    return false;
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
    return false;
  }
  return true;
}

bool sdlVideoIsX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

SdlHost::SdlHost(SdlHostOptions& options, int width, int height)
    : sleepDelay_(std::move(options.sleepDelay)),
      signalFd_(options.terminationFd),
      soundOn_(options.sound),
      sound_(std::make_unique<SdlSound>()) {
  startMilliseconds_ = monotonicMilliseconds();
  if (sdlVideoIsX11()) dpi_ = displayXftDpi();
  scale_ = chooseScreenScale(dpi_, width, height, options.scale);
  setScreenSize(width, height);
  applyTextInput();
}

SdlHost::~SdlHost() { endSdl(); }

void SdlHost::endSdl() {
  if (sdlEnded_) return;
  sdlEnded_ = true;
  sound_.reset();
  SDL_Quit();
}

void SdlHost::setScreenSize(int width, int height) {
  physicalWidth_ = std::min(width, int(Surface::kMaxSide));
  physicalHeight_ = std::min(height, int(Surface::kMaxSide));
  width_ = std::min(width / scale_, int(Surface::kMaxSide));
  height_ = std::min(height / scale_, int(Surface::kMaxSide));
}

POINT SdlHost::toLogical(POINT physical) const {
  return POINT{std::int16_t(physical.x / scale_), std::int16_t(physical.y / scale_)};
}

void SdlHost::toLogical(Event& event) const {
  switch (event.type) {
    case EventType::kMouseMove:
    case EventType::kButtonDown:
    case EventType::kButtonUp:
      event.x /= scale_;
      event.y /= scale_;
      break;
    default:
      break;
  }
}

std::vector<RECT> SdlHost::toPhysical(std::span<const RECT> logical) const {
  std::vector<RECT> physical;
  physical.reserve(logical.size());
  for (const RECT& r : logical) {
    physical.push_back(RECT{std::int16_t(r.left * scale_), std::int16_t(r.top * scale_),
                            std::int16_t(r.right * scale_), std::int16_t(r.bottom * scale_)});
  }
  return physical;
}

bool SdlHost::readDesktopPicture(Surface& picture,
                                 const std::function<bool(Surface&)>& read) const {
  if (scale_ == 1) return read(picture);
  // The whole display: a picture handed over by another process has exactly its size.
  Surface whole(physicalWidth_, physicalHeight_, picture.format());
  if (!read(whole)) return false;
  shrinkByAveraging(whole, scale_, picture);
  return true;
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

void SdlHost::setCoveredState(bool covered) {
  covered_ = covered;
  applyTextInput();
}

void SdlHost::closeScreen() {
  if (screen_ != nullptr) SDL_DestroyWindow(screen_);
  screen_ = nullptr;
}

void SdlHost::presentScreen(const Surface& screen, std::span<const RECT> rectangles) {
  if (presenter_ != nullptr) {
    presenter_->present(screen, scale_, rectangles);
    return;
  }
  if (scale_ > 1) {
    presentScaledInWindow(screen_, scale_, screen, rectangles);
    return;
  }
  presentInWindow(screen_, RECT{0, 0, std::int16_t(width_), std::int16_t(height_)}, screen,
                  rectangles);
}

void SdlHost::clearBeyondScreen() {
  if (presenter_ != nullptr) {
    presenter_->clearBeyond(width_ * scale_, height_ * scale_);
    return;
  }
  if (screen_ == nullptr) return;
  SDL_Surface* target = SDL_GetWindowSurface(screen_);
  if (target == nullptr) return;
  const int shownWidth = width_ * scale_;
  const int shownHeight = height_ * scale_;
  SDL_Rect beyond[2];
  int count = 0;
  if (target->w > shownWidth) {
    beyond[count++] = SDL_Rect{shownWidth, 0, target->w - shownWidth, target->h};
  }
  if (target->h > shownHeight) {
    beyond[count++] = SDL_Rect{0, shownHeight, shownWidth, target->h - shownHeight};
  }
  for (int i = 0; i < count; ++i) SDL_FillRect(target, &beyond[i], 0);
  if (count > 0) SDL_UpdateWindowSurfaceRects(screen_, beyond, count);
}

void SdlHost::queueExposed() {
  for (const Event& event : pending_) {
    if (event.type == EventType::kExposed) return;
  }
  pending_.push_back(simpleEvent(EventType::kExposed));
}

void SdlHost::handleScreenEvent(const SDL_WindowEvent& event, bool reportFocus) {
  if (screen_ == nullptr || event.windowID != SDL_GetWindowID(screen_)) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      // The presenter keeps no copy of what it showed: the layer presents it again.
      if (presenter_ != nullptr) {
        queueExposed();
      } else {
        showWindowSurfaceAgain(screen_);
      }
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
      if (reportFocus) pending_.push_back(simpleEvent(EventType::kFocusLost));
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (reportFocus) pending_.push_back(simpleEvent(EventType::kFocusGained));
      break;
    default:
      break;
  }
}

void SdlHost::pumpSdl() {
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    handleSdlEvent(event);
  }
}

std::optional<Event> SdlHost::waitEvent(std::optional<DWORD> deadline) {
  for (;;) {
    if (takeTerminationRequest()) {
      // For good: a resize that ended the same run must not start the program again.
      terminated_ = true;
      return simpleEvent(EventType::kTerminate);
    }
    // The host's own connection first: what it does to the window shows up on SDL's
    // connection, which is read last, so that neither holds events unread while we wait.
    if (std::optional<Event> now = pumpOwnConnection()) return now;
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
    const int check = millisecondsToCheck();
    if (check >= 0 && (timeout < 0 || check < timeout)) timeout = check;

    const int xFd = ownConnectionFd();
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
