// The saver's side of the guard's socket. A socket that closes or sends what does not decode
// means the guard is gone or broken: the run ends, and without the unlock report, since the
// program did not take the cover down through its password.
#include "platform/host/sdl/guarded_screen_cover.h"

#include "platform/host/sdl/sdl_x11_window.h"
#include "platform/host/x11/x11_errors.h"

namespace host {

GuardedScreenCover::GuardedScreenCover(SaverLink& link)
    : link_(link), window_(link.firstWindow()), width_(link.width()), height_(link.height()) {
  pointer_ = POINT{std::int16_t(width_ / 2), std::int16_t(height_ / 2)};
  // A guarded saver is a lock from its first request: the guard's window may be gone before
  // SDL takes it, and no X error, on any connection, may end the saver.
  watcher_ = XOpenDisplay(nullptr);
  if (watcher_ != nullptr) {
    adoptConnection(watcher_);
    drawnOver_ = std::make_unique<X11DrawnOver>(watcher_);
    presenter_ = std::make_unique<X11ShmPresenter>(watcher_);
  }
  swallowEveryError();
  expectErrorsAbout(Window(window_));
}

GuardedScreenCover::~GuardedScreenCover() {
  if (watcher_ == nullptr) return;
  presenter_.reset();
  drawnOver_.reset();
  XCloseDisplay(watcher_);
  releaseConnection(watcher_);
}

void GuardedScreenCover::engage(SDL_Window* window) {
  // The guard's window may go at any time (another client may destroy it): SDL's requests
  // on it then fail, and no X error may end a covered run; the guard answers for the window.
  if (const std::optional<X11WindowOfSdl> x11 = x11WindowOf(window); x11 && !adopted_) {
    adoptConnection(x11->display);
    adopted_ = true;
  }
  engaged_ = window != nullptr;
  if (!engaged_) return;
  if (drawnOver_) {
    expectErrorsAbout(Window(window_));
    drawnOver_->watch(Window(window_));
    presenter_->aim(Window(window_));
    XFlush(watcher_);
  }
}

void GuardedScreenCover::release() {
  if (engaged_) link_.noteCoverReleased();
  engaged_ = false;
  if (drawnOver_) {
    presenter_->aim(None);
    drawnOver_->watch(None);
    XFlush(watcher_);
  }
}

void GuardedScreenCover::presented(std::span<const RECT> rectangles) {
  if (engaged_ && drawnOver_) drawnOver_->drawn(rectangles);
}

bool GuardedScreenCover::repaintDrawnOver(SDL_Window* window) {
  if (!engaged_ || !drawnOver_ || window == nullptr) return false;
  while (XPending(watcher_) > 0) {
    XEvent event;
    XNextEvent(watcher_, &event);
    drawnOver_->handle(event);
  }
  std::vector<RECT> areas;
  if (!drawnOver_->collect(areas)) return false;
  presenter_->blackOut(areas);
  drawnOver_->drawn(areas);
  return true;
}

void GuardedScreenCover::pump(std::deque<Event>& input) {
  if (ended_) return;
  for (;;) {
    GuardMessage message;
    switch (receiveGuardMessage(link_.fd(), GuardMessageSender::kGuard, message)) {
      case GuardReceive::kMessage:
        handle(message, input);
        explicit_bzero(&message, sizeof message);
        continue;
      case GuardReceive::kNothing:
        return;
      case GuardReceive::kClosed:
      case GuardReceive::kRefused:
        guardGone(input);
        return;
    }
  }
}

void GuardedScreenCover::handle(const GuardMessage& message, std::deque<Event>& input) {
  switch (message.kind) {
    case GuardMessageKind::kInput: {
      const Event& event = message.event;
      if (event.type == EventType::kMouseMove || event.type == EventType::kButtonDown ||
          event.type == EventType::kButtonUp) {
        pointer_ = POINT{std::int16_t(event.x), std::int16_t(event.y)};
      }
      input.push_back(event);
      break;
    }
    case GuardMessageKind::kHeartbeat: {
      pointer_ = POINT{std::int16_t(message.x), std::int16_t(message.y)};
      GuardMessage answer;
      answer.kind = GuardMessageKind::kHeartbeatAnswer;
      answer.serial = message.serial;
      sendGuardMessage(link_.fd(), answer);
      break;
    }
    case GuardMessageKind::kWindow:
      window_ = message.window;
      expectErrorsAbout(Window(window_));
      windowLost_ = true;
      break;
    case GuardMessageKind::kScreenSize:
      width_ = message.x;
      height_ = message.y;
      resized_ = true;
      break;
    default:
      break;
  }
}

void GuardedScreenCover::guardGone(std::deque<Event>& input) {
  ended_ = true;
  link_.noteEndedOtherwise();
  input.push_back(Event{.type = EventType::kTerminate});
}

bool GuardedScreenCover::takeWindowLost(SDL_Window* /*window*/) {
  const bool lost = windowLost_;
  windowLost_ = false;
  if (lost && presenter_) presenter_->aim(None);
  return lost;
}

bool GuardedScreenCover::takeResized() {
  const bool resized = resized_;
  resized_ = false;
  return resized;
}

void GuardedScreenCover::warpPointer(int x, int y) {
  pointer_ = POINT{std::int16_t(x), std::int16_t(y)};
  GuardMessage message;
  message.kind = GuardMessageKind::kWarpPointer;
  message.x = x;
  message.y = y;
  sendGuardMessage(link_.fd(), message);
}

}  // namespace host
