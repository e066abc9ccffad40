// The compositor's events are read only inside the layer's calls (waits, sleeps, presents).
// The surfaces draw from the host's copy of the last present: the layer's screen may be a
// window's pixels, gone with the window while the run still waits for events.
#include "platform/host/wayland/wayland_host.h"

#include <SDL.h>
#include <poll.h>
#include <time.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/host/monotonic_clock.h"
#include "platform/host/sdl/termination_signals.h"
#include "platform/host/wayland/instance_lock_file.h"
#include "platform/host/wayland/overlay_surface.h"
#include "platform/host/wayland/screencopy.h"
#include "platform/host/wayland/wayland_keyboard.h"
#include "platform/host/wayland/wayland_pointer.h"

namespace host {
namespace {

// How long the surfaces stay up at the end for the key that ended the run to be let go, so
// that its release reaches no other client.
constexpr int kReleaseWait = 5000;

Event simpleEvent(EventType type) {
  Event event;
  event.type = type;
  return event;
}

}  // namespace

std::unique_ptr<WaylandHost> WaylandHost::start(std::unique_ptr<WaylandGlobals> globals,
                                                WaylandHostOptions options, std::string& error) {
  std::unique_ptr<WaylandHost> host(new WaylandHost(std::move(globals), std::move(options)));
  if (!host->readOutputs(error)) return nullptr;
  host->takeDesktopPicture();
  if (host->mode_ == WaylandMode::kLock && !host->lockSession(error)) return nullptr;
  return host;
}

void WaylandHost::takeDesktopPicture() {
  std::vector<CapturedOutput> captured;
  for (const std::unique_ptr<WaylandOutput>& output : outputs_.all()) {
    if (output->ready) {
      captured.push_back(CapturedOutput{output->output, placeOnScreen(output->place, box_)});
    }
  }
  Surface picture(box_.width, box_.height, PixelFormat::kXrgb32);
  if (captureDesktop(*globals_, captured, picture)) picture_ = std::move(picture);
}

bool WaylandHost::lockSession(std::string& error) {
  lock_ = std::make_unique<SessionLock>(*globals_);
  coverOutputs();
  while (lock_->state() == LockState::kAsked && serve(-1, false)) {
  }
  if (lost_) {
    error = "the Wayland compositor closed the connection before it locked the session";
    return false;
  }
  return true;
}

WaylandHost::WaylandHost(std::unique_ptr<WaylandGlobals> globals, WaylandHostOptions options)
    : globals_(std::move(globals)),
      mode_(options.mode),
      sleepDelay_(std::move(options.sleepDelay)),
      signalFd_(options.terminationFd),
      outputs_(globals_->xdgOutputManager()) {
  // Sound only: SDL's video stays off, and the host's own handlers end the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  startMilliseconds_ = monotonicMilliseconds();
}

WaylandHost::~WaylandHost() {
  surfaces_.clear();
  lock_.reset();
  keyboard_.reset();
  pointer_.reset();
  if (!lost_) wl_display_flush(globals_->display());
}

bool WaylandHost::readOutputs(std::string& error) {
  globals_->setHooks(GlobalHooks{
      .outputAdded = [this](std::uint32_t name, wl_output* output) { outputs_.add(name, output); },
      .globalRemoved = [this](std::uint32_t name) { outputs_.remove(name); },
      .seatCapabilities = [this](std::uint32_t capabilities) { seatCapabilities(capabilities); },
  });
  // The first round trip binds the outputs, the second brings their descriptions.
  for (int round = 0; round < 2; ++round) {
    if (wl_display_roundtrip(globals_->display()) < 0) {
      error = "the Wayland compositor closed the connection";
      return false;
    }
  }
  box_ = layerScreenOf(boxAroundOutputs(outputs_.places()));
  if (box_.empty()) {
    error = "the Wayland compositor reports no output to cover";
    return false;
  }
  rememberedPointer_ = POINT{std::int16_t(box_.width / 2), std::int16_t(box_.height / 2)};
  outputs_.setHooks(
      [this](const WaylandOutput& output) {
        coverOutput(output);
        outputsChanged();
      },
      [this](std::uint32_t name) {
        uncoverOutput(name);
        outputsChanged();
      });
  return true;
}

void WaylandHost::outputsChanged() {
  const PlaceRect box = layerScreenOf(boxAroundOutputs(outputs_.places()));
  if (restart_ || box.empty() || box == box_) return;
  restart_ = true;
  pending_.push_back(simpleEvent(EventType::kTerminate));
}

RunEnd WaylandHost::takeRunEnd() {
  if (!restart_) return RunEnd::kFinished;
  restart_ = false;
  // A run told to end for any other reason ends for good.
  if (endedOtherwise_ || lost_) return RunEnd::kFinished;
  takeNewBox();
  // The unlock rests on the run to come alone.
  coverReleased_ = false;
  shown_.forget();
  return RunEnd::kScreenResized;
}

// The surfaces stay, placed in the new box; the desktop's picture keeps what it showed where
// it showed it, and what it did not show is black.
void WaylandHost::takeNewBox() {
  const PlaceRect box = layerScreenOf(boxAroundOutputs(outputs_.places()));
  if (picture_) {
    Surface picture(box.width, box.height, PixelFormat::kXrgb32);
    const int dx = box_.x - box.x;
    const int dy = box_.y - box.y;
    for (int y = 0; y < picture_->height(); ++y) {
      if (y + dy < 0 || y + dy >= picture.height()) continue;
      for (int x = 0; x < picture_->width(); ++x) {
        if (picture.contains(x + dx, y + dy)) picture.row32(y + dy)[x + dx] = picture_->row32(y)[x];
      }
    }
    picture_ = std::move(picture);
  }
  box_ = box;
  for (const std::unique_ptr<WaylandOutput>& output : outputs_.all()) {
    const auto shown = surfaces_.find(output->name);
    if (!output->ready || shown == surfaces_.end()) continue;
    const PlaceRect onScreen = placeOnScreen(output->place, box_);
    shown->second->moveOnScreen(onScreen.x, onScreen.y);
  }
  moveCursor(rememberedPointer_.x, rememberedPointer_.y);
}

void WaylandHost::coverOutputs() {
  covering_ = true;
  for (const std::unique_ptr<WaylandOutput>& output : outputs_.all()) {
    if (output->ready) coverOutput(*output);
  }
}

void WaylandHost::coverOutput(const WaylandOutput& output) {
  if (!covering_ || surfaces_.contains(output.name)) return;
  const PlaceRect onScreen = placeOnScreen(output.place, box_);
  std::unique_ptr<OutputSurface> surface =
      mode_ == WaylandMode::kLock
          ? lock_->surfaceFor(output.output, output.name, onScreen)
          : std::make_unique<OverlaySurface>(*globals_, output.output, output.name, onScreen);
  if (surface) surfaces_[output.name] = std::move(surface);
}

void WaylandHost::uncoverOutput(std::uint32_t name) { surfaces_.erase(name); }

void WaylandHost::seatCapabilities(std::uint32_t capabilities) {
  if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) == 0) {
    keyboard_.reset();
  } else if (!keyboard_) {
    keyboard_ = std::make_unique<WaylandKeyboard>(globals_->seat(), pending_);
  }
  if ((capabilities & WL_SEAT_CAPABILITY_POINTER) == 0) {
    pointer_.reset();
  } else if (!pointer_) {
    pointer_ = std::make_unique<WaylandPointer>(
        globals_->seat(), pending_, [this](wl_surface* surface) { return placeOfSurface(surface); });
    pointer_->placeAt(rememberedPointer_);
  }
}

std::optional<PlaceRect> WaylandHost::placeOfSurface(wl_surface* surface) const {
  for (const auto& [name, shown] : surfaces_) {
    if (shown->surface() == surface) return shown->onScreen();
  }
  return std::nullopt;
}

bool WaylandHost::desktopPicture(Surface& picture) {
  if (!picture_ || picture.width() != picture_->width() ||
      picture.height() != picture_->height() || picture.format() != picture_->format()) {
    return false;
  }
  picture = *picture_;
  return true;
}

void WaylandHost::present(const Surface& screen, std::span<const RECT> rectangles) {
  shown_.take(screen, rectangles);
  for (const auto& [name, shown] : surfaces_) shown->changed(rectangles);
  afterEvents();
}

void WaylandHost::setCovered(bool covered) {
  if (covered) {
    // A lock covers every output from the start.
    if (mode_ == WaylandMode::kOverlay) {
      coverOutputs();
      sleepDelay_.release();
    }
    afterEvents();
    return;
  }
  // The surfaces stay until the run is finished: the key that ended it is still down.
  coverReleased_ = true;
  instanceLock_.release();
}

bool WaylandHost::anotherCopyCovers(std::string_view program) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* display = std::getenv("WAYLAND_DISPLAY");
  instanceLock_.take(instanceLockPath(runtime != nullptr ? runtime : "", program,
                                      display != nullptr ? display : ""));
  // A lock is the compositor's to refuse: a file another copy holds never keeps one out.
  return mode_ == WaylandMode::kOverlay && instanceLock_.heldElsewhere();
}

DWORD WaylandHost::milliseconds() { return DWORD(monotonicMilliseconds() - startMilliseconds_); }

std::int64_t WaylandHost::calendarSeconds() { return std::int64_t(time(nullptr)); }

void WaylandHost::sleepUntil(DWORD when) {
  for (;;) {
    const auto ahead = std::int32_t(when - milliseconds());
    if (ahead <= 0) return;
    serve(ahead, false);
  }
}

std::optional<Event> WaylandHost::waitEvent(std::optional<DWORD> deadline) {
  for (;;) {
    if (takeTerminationRequest()) {
      endedOtherwise_ = true;
      return simpleEvent(EventType::kTerminate);
    }
    serve(0, false);
    if (lost_ && !terminateSent_) {
      terminateSent_ = true;
      return simpleEvent(EventType::kTerminate);
    }
    if (!pending_.empty()) break;
    const std::int32_t left = deadline ? std::int32_t(*deadline - milliseconds()) : -1;
    if (deadline && left <= 0) return std::nullopt;
    serve(left, true);
  }
  const Event event = pending_.front();
  pending_.pop_front();
  return event;
}

bool WaylandHost::serve(int timeout, bool signals) {
  const int signalFd = signals ? signalFd_ : -1;
  if (lost_) {
    pollfd watched{signalFd, POLLIN, 0};
    poll(&watched, signalFd >= 0 ? 1 : 0, timeout);
    return false;
  }
  wl_display* display = globals_->display();
  while (wl_display_prepare_read(display) != 0) {
    if (wl_display_dispatch_pending(display) < 0) {
      lose();
      return false;
    }
  }
  if (wl_display_flush(display) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display);
    lose();
    return false;
  }
  pollfd watched[2] = {{wl_display_get_fd(display), POLLIN, 0}, {signalFd, POLLIN, 0}};
  const int ready = poll(watched, signalFd >= 0 ? 2 : 1, timeout);
  if (ready > 0 && watched[0].revents != 0) {
    if (wl_display_read_events(display) < 0) {
      lose();
      return false;
    }
  } else {
    wl_display_cancel_read(display);
  }
  if (wl_display_dispatch_pending(display) < 0) {
    lose();
    return false;
  }
  afterEvents();
  return !lost_;
}

void WaylandHost::afterEvents() {
  if (lost_) return;
  if (lock_) {
    if (lock_->state() == LockState::kLocked) sleepDelay_.release();
    // The compositor ended the lock itself: the run ends, and nothing of ours unlocks.
    if (lock_->state() == LockState::kFinished && !endedOtherwise_) {
      endedOtherwise_ = true;
      pending_.push_back(simpleEvent(EventType::kTerminate));
    }
  }
  std::erase_if(surfaces_, [](const auto& entry) { return entry.second->closed(); });
  for (const auto& [name, shown] : surfaces_) shown->draw(shown_.picture());
  if (wl_display_flush(globals_->display()) < 0 && errno != EAGAIN) lose();
}

void WaylandHost::lose() {
  lost_ = true;
  endedOtherwise_ = true;
}

POINT WaylandHost::cursorPosition() {
  if (pointer_ && pointer_->place()) return *pointer_->place();
  return rememberedPointer_;
}

void WaylandHost::moveCursor(int x, int y) {
  rememberedPointer_ = POINT{std::int16_t(std::clamp(x, 0, std::max(box_.width - 1, 0))),
                             std::int16_t(std::clamp(y, 0, std::max(box_.height - 1, 0)))};
  if (pointer_) pointer_->placeAt(rememberedPointer_);
}

void WaylandHost::playSound(const PcmFormat& format, std::span<const BYTE> samples) {
  sound_.play(format, samples);
}

void WaylandHost::stopSound() { sound_.stop(); }

bool WaylandHost::soundPlaying() { return sound_.playing(); }

void WaylandHost::waitForKeysReleased() {
  const std::int64_t until = monotonicMilliseconds() + kReleaseWait;
  while (keyboard_ && keyboard_->keyDown() && !lost_) {
    const auto left = int(until - monotonicMilliseconds());
    if (left <= 0) break;
    if (takeTerminationRequest()) {
      endedOtherwise_ = true;
      break;
    }
    serve(left, true);
  }
  pending_.clear();
}

int WaylandHost::finish(int exitCode) {
  waitForKeysReleased();
  if (mode_ == WaylandMode::kOverlay) {
    covering_ = false;
    surfaces_.clear();
    if (!lost_) wl_display_roundtrip(globals_->display());
    return exitCode;
  }
  const bool allowed = exitCode == 0 && coverReleased_ && !endedOtherwise_ && !lost_ &&
                       lock_->state() == LockState::kLocked;
  if (!allowed) return exitCode != 0 ? exitCode : 1;
  lock_->unlock();
  covering_ = false;
  surfaces_.clear();
  // Only once the compositor has had the unlock may the process end.
  return wl_display_roundtrip(globals_->display()) < 0 ? 1 : 0;
}

}  // namespace host
