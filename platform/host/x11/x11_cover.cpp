// The cover's X side. Every request that could fail is checked; the grabs are retaken at a
// check twice a second (every 50 ms while one is missing), which also puts the window back in
// its home (the overlay's holder or the root), on top, mapped and at the root's size in case an
// event was missed.
#include "platform/host/x11/x11_cover.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>
#include <time.h>

#include <algorithm>
#include <cstdio>

#include "platform/host/button_numbers.h"
#include "platform/host/keysym_vk.h"
#include "platform/host/x11/x11_desktop.h"
#include "platform/host/x11/x11_errors.h"
#include "platform/host/x11/x11_plain_text.h"
#include "platform/host/x11/x11_pointer.h"

namespace host {
namespace {

constexpr std::int64_t kCheckInterval = 500;
constexpr std::int64_t kGrabRetryInterval = 50;
// Events handled in one pump: a client flooding the connection must not keep the checks from
// running.
constexpr int kEventsPerPump = 256;
// Raises closer together than this wait for the next check (another client raising itself
// in a loop must not make the cover spin).
constexpr std::int64_t kRaiseSpacing = 50;

std::int64_t monotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

std::unique_ptr<X11Cover> X11Cover::connect() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return nullptr;
  return std::unique_ptr<X11Cover>(new X11Cover(display));
}

X11Cover::X11Cover(Display* display)
    : display_(display),
      root_(DefaultRootWindow(display)),
      unshaped_(display),
      drawnOver_(display) {
  adoptConnection(display_);
  rootWidth_ = DisplayWidth(display_, DefaultScreen(display_));
  rootHeight_ = DisplayHeight(display_, DefaultScreen(display_));
  int errorBase = 0;
  if (!XRRQueryExtension(display_, &randrEventBase_, &errorBase)) randrEventBase_ = -1;

  static const char kEmpty[1] = {0};
  Pixmap empty = XCreateBitmapFromData(display_, root_, kEmpty, 1, 1);
  XColor black{};
  blankCursor_ = XCreatePixmapCursor(display_, empty, empty, &black, &black, 0, 0);
  XFreePixmap(display_, empty);
  grabs_ = std::make_unique<X11Grabs>(display_, root_, blankCursor_);
}

X11Cover::~X11Cover() {
  release();
  grabs_.reset();
  if (blankCursor_ != None) XFreeCursor(display_, blankCursor_);
  if (desktop_ != None) XFreePixmap(display_, desktop_);
  XCloseDisplay(display_);
  releaseConnection(display_);
}

int X11Cover::connectionFd() const { return ConnectionNumber(display_); }

void X11Cover::outliveLoss() { host::outliveLoss(display_); }

bool X11Cover::connectionLost() const { return host::connectionLost(display_); }

void X11Cover::keepDesktop() {
  if (desktop_ != None) XFreePixmap(display_, desktop_);
  desktop_ = keepRootPicture(display_);
}

bool X11Cover::readDesktop(Surface& picture) { return readPicture(display_, desktop_, picture); }

void X11Cover::selectEvents(bool on) {
  XSelectInput(display_, window_,
               on ? VisibilityChangeMask | StructureNotifyMask | PropertyChangeMask : NoEventMask);
  XSelectInput(display_, root_, on ? SubstructureNotifyMask | StructureNotifyMask : NoEventMask);
  if (randrEventBase_ >= 0) {
    XRRSelectInput(display_, root_, on ? RRScreenChangeNotifyMask : 0);
  }
}

void X11Cover::engage(Window window) {
  if (engaged()) release();
  window_ = window;
  // SDL's requests on its own window fail only once the window is gone, which the cover may
  // not have read yet; and no error, on any connection, may end a lock.
  expectErrorsAbout(window);
  swallowEveryError();
  if (!overlay_) overlay_ = X11Overlay::open(display_, rootWidth_, rootHeight_);
  selectEvents(true);
  fitToRoot();
  show();
  guardWindows();
  XSync(display_, False);
  instanceSelection_.claim();
  lastRaise_ = monotonicMilliseconds();
  grabs_->take();
  nextCheck_ = monotonicMilliseconds() + (grabs_->held() ? kCheckInterval : kGrabRetryInterval);
}

void X11Cover::release() {
  instanceSelection_.release();
  // The grabs may outlive a window that another client destroyed.
  grabs_->drop();
  // The overlay goes even after the window was lost: nothing of the cover may stay up.
  if (!engaged()) {
    overlay_.reset();
    XSync(display_, False);
    return;
  }
  selectEvents(false);
  drawnOver_.watch(None);
  if (overlay_) overlay_->letGo(window_);
  overlay_.reset();
  XSync(display_, False);
  window_ = None;
  warp_ = {};
  pointer_.reset();
}

Window X11Cover::home() const { return overlay_ ? overlay_->holder() : root_; }

void X11Cover::show() {
  if (overlay_) {
    overlay_->hold(window_);
  } else {
    XMapRaised(display_, window_);
  }
}

// From now on the window's and the holder's shapes and properties stay as they are, and what
// is drawn into the window is watched.
void X11Cover::guardWindows() {
  unshaped_.forget();
  if (overlay_) {
    unshaped_.watch(overlay_->overlay(), false);
    unshaped_.watch(overlay_->holder(), true);
    unshaped_.watch(overlay_->backstop(), true);
    holderProperties_.take(display_, overlay_->holder());
  }
  unshaped_.watch(window_, true);
  windowProperties_.take(display_, window_);
  drawnOver_.watch(window_);
}

void X11Cover::presented(std::span<const RECT> areas) {
  if (engaged()) drawnOver_.drawn(areas);
}

bool X11Cover::takeDrawnOver(std::vector<RECT>& areas) {
  if (drawnOverAreas_.empty()) return false;
  areas.insert(areas.end(), drawnOverAreas_.begin(), drawnOverAreas_.end());
  drawnOverAreas_.clear();
  return true;
}

void X11Cover::fitToRoot() {
  if (overlay_) overlay_->fit(rootWidth_, rootHeight_);
  XMoveResizeWindow(display_, window_, 0, 0, unsigned(rootWidth_), unsigned(rootHeight_));
}

void X11Cover::keepOnTop() {
  const std::int64_t now = monotonicMilliseconds();
  if (now - lastRaise_ < kRaiseSpacing) {
    scheduleCheck(kRaiseSpacing);
    return;
  }
  lastRaise_ = now;
  XRaiseWindow(display_, window_);
  if (overlay_) overlay_->raiseBackstop();
}

void X11Cover::scheduleCheck(std::int64_t inMilliseconds) {
  nextCheck_ = std::min(nextCheck_, monotonicMilliseconds() + inMilliseconds);
}

int X11Cover::millisecondsToCheck() const {
  if (XQLength(display_) > 0) return 0;
  if (!engaged()) return -1;
  const std::int64_t left = nextCheck_ - monotonicMilliseconds();
  return left < 0 ? 0 : int(left);
}

void X11Cover::check() {
  nextCheck_ = monotonicMilliseconds() + kCheckInterval;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window_, &attributes)) {
    lose();
    return;
  }
  if (overlay_) overlay_->check();
  Window rootReturn = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display_, window_, &rootReturn, &parent, &children, &count)) {
    if (children != nullptr) XFree(children);
    if (parent != home()) XReparentWindow(display_, window_, home(), 0, 0);
  }
  if (attributes.map_state != IsViewable || parent != home()) XMapRaised(display_, window_);
  if (attributes.x != 0 || attributes.y != 0 || attributes.width != rootWidth_ ||
      attributes.height != rootHeight_) {
    fitToRoot();
  }
  if (!topmostIn(home(), window_)) {
    lastRaise_ = monotonicMilliseconds();
    XRaiseWindow(display_, window_);
  }
  if (overlay_ && !topmostIn(root_, overlay_->backstop())) overlay_->raiseBackstop();
  if (!grabs_->take()) {
    // Without the pointer grab no movement comes here: the place is asked for again.
    if (!grabs_->pointerHeld()) pointer_.reset();
    nextCheck_ = monotonicMilliseconds() + kGrabRetryInterval;
  }
}

bool X11Cover::topmostIn(Window parent, Window window) {
  Window rootReturn = None;
  Window parentReturn = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, parent, &rootReturn, &parentReturn, &children, &count)) return true;
  const bool topmost = count == 0 || children[count - 1] == window;
  if (children != nullptr) XFree(children);
  return topmost;
}

// Another client destroyed the window (any client may): the owner must put up a new window at
// once. The grabs are the root's and stay.
void X11Cover::lose() {
  window_ = None;
  warp_ = {};
  pointer_.reset();
  windowLost_ = true;
}

bool X11Cover::takeWindowLost() {
  const bool lost = windowLost_;
  windowLost_ = false;
  return lost;
}

bool X11Cover::takeRootResized() {
  const bool resized = rootResized_;
  rootResized_ = false;
  return resized;
}

void X11Cover::pump(std::deque<Event>& input) {
  // The round trips of the handling, the collecting and the check queue what arrives with
  // their replies, which the connection's descriptor no longer shows: that is handled too, up
  // to a bound, so that a client flooding the connection cannot keep the checks from running.
  int handled = 0;
  do {
    for (; handled < kEventsPerPump && XPending(display_) > 0; ++handled) {
      XEvent event;
      XNextEvent(display_, &event);
      handle(event, input);
    }
    drawnOver_.collect(drawnOverAreas_);
    if (engaged() && monotonicMilliseconds() >= nextCheck_) {
      check();
      XFlush(display_);
    }
  } while (handled < kEventsPerPump && QLength(display_) > 0);
}

void X11Cover::handle(XEvent& event, std::deque<Event>& input) {
  // Made up by another client: a real key or movement never carries the flag.
  if (event.xany.send_event) return;
  std::optional<XEvent> deviceInput;
  if (grabs_->handle(event, deviceInput)) {
    if (deviceInput) handle(*deviceInput, input);
    return;
  }
  // The pointer moved (a device, or another client's warp of the master): every grabbed pointer
  // device follows. Where a warp of ours put the master is where they were put with it.
  if (event.type == MotionNotify) {
    const XMotionEvent& motion = event.xmotion;
    if (!warp_.ownMotion(motion.serial, motion.x_root, motion.y_root)) return;
    grabs_->placePointers(motion.x_root, motion.y_root);
  }

  if (randrEventBase_ >= 0 && event.type == randrEventBase_ + RRScreenChangeNotify) {
    XRRUpdateConfiguration(&event);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, root_, &attributes) &&
        (attributes.width != rootWidth_ || attributes.height != rootHeight_)) {
      rootWidth_ = attributes.width;
      rootHeight_ = attributes.height;
      rootResized_ = true;
      if (engaged()) fitToRoot();
    }
    return;
  }
  if (overlay_ && overlay_->handle(event)) return;
  if (!engaged()) return;
  if (drawnOver_.handle(event)) return;
  if (unshaped_.handle(event)) return;

  switch (event.type) {
    case KeyPress:
    case KeyRelease:
      keyEvent(event.xkey, event.type == KeyPress, input);
      break;
    case ButtonPress:
    case ButtonRelease: {
      pointer_ = POINT{std::int16_t(event.xbutton.x_root), std::int16_t(event.xbutton.y_root)};
      const std::optional<MouseButton> button = buttonOfNumber(event.xbutton.button);
      if (!button) break;
      Event out;
      out.type = event.type == ButtonPress ? EventType::kButtonDown : EventType::kButtonUp;
      out.button = *button;
      out.x = event.xbutton.x_root;
      out.y = event.xbutton.y_root;
      input.push_back(out);
      break;
    }
    case MotionNotify: {
      const XMotionEvent& motion = event.xmotion;
      const POINT place{std::int16_t(motion.x_root), std::int16_t(motion.y_root)};
      // A motion that leaves the pointer where it was is no move.
      if (pointer_ && pointer_->x == place.x && pointer_->y == place.y) break;
      pointer_ = place;
      Event out;
      out.type = EventType::kMouseMove;
      out.x = motion.x_root;
      out.y = motion.y_root;
      input.push_back(out);
      break;
    }
    case VisibilityNotify:
      if (event.xvisibility.window == window_ &&
          event.xvisibility.state != VisibilityUnobscured) {
        keepOnTop();
      }
      break;
    case UnmapNotify:
      if (event.xunmap.window == window_) {
        XMapRaised(display_, window_);
        scheduleCheck(0);
      }
      break;
    case MapNotify:
      if (event.xmap.window == window_) {
        scheduleCheck(0);
      } else if (event.xmap.event == root_) {
        keepOnTop();
      }
      break;
    case ConfigureNotify: {
      const XConfigureEvent& configure = event.xconfigure;
      if (configure.window == root_) {
        XRRUpdateConfiguration(&event);
        if (configure.width != rootWidth_ || configure.height != rootHeight_) {
          rootWidth_ = configure.width;
          rootHeight_ = configure.height;
          rootResized_ = true;
          fitToRoot();
        }
      } else if (configure.window == window_) {
        if (configure.x != 0 || configure.y != 0 || configure.width != rootWidth_ ||
            configure.height != rootHeight_) {
          fitToRoot();
        }
      } else if (configure.event == root_) {
        keepOnTop();
      }
      break;
    }
    case PropertyNotify:
      if (event.xproperty.window == window_) {
        windowProperties_.restore(display_, window_, event.xproperty.atom);
      } else if (overlay_ && event.xproperty.window == overlay_->holder()) {
        holderProperties_.restore(display_, overlay_->holder(), event.xproperty.atom);
      }
      break;
    case ReparentNotify:
      // Inside another window the cover would show only through it.
      if (event.xreparent.window == window_ && event.xreparent.parent != home()) {
        XReparentWindow(display_, window_, home(), 0, 0);
        XMapRaised(display_, window_);
        scheduleCheck(0);
      }
      break;
    case DestroyNotify:
      if (event.xdestroywindow.window == window_) lose();
      break;
    default:
      break;
  }
}

void X11Cover::keyEvent(XKeyEvent& key, bool press, std::deque<Event>& input) {
  KeySym keysym = XLookupKeysym(&key, 0);
  // The keypad's second level holds its digits; Num Lock (Mod2 on every common map) picks it.
  if (keysym >= XK_KP_Space && keysym <= XK_KP_9 && (key.state & Mod2Mask) != 0) {
    const KeySym shifted = XLookupKeysym(&key, 1);
    if (shifted >= XK_KP_Space && shifted <= XK_KP_9) keysym = shifted;
  }
  Event out;
  out.type = press ? EventType::kKeyDown : EventType::kKeyUp;
  out.virtualKey = virtualKeyFromKeysym(std::uint32_t(keysym));
  out.altDown = (key.state & Mod1Mask) != 0 || keysymIsAlt(std::uint32_t(keysym));
  out.shiftDown = (key.state & ShiftMask) != 0;
  out.ctrlDown = (key.state & ControlMask) != 0;
  input.push_back(out);

  // Text always comes of the keyboard map here: there is no input method under the cover to
  // switch off, and the password prompt must get what is typed.
  if (press) plainTextFromKeyPress(key, input);
}

POINT X11Cover::pointer() {
  if (grabs_->pointerHeld() && pointer_) return *pointer_;
  const PointerPlace at = pointerPlace(display_, root_);
  const POINT place{std::int16_t(at.x), std::int16_t(at.y)};
  if (grabs_->pointerHeld()) pointer_ = place;
  return place;
}

void X11Cover::warpPointer(int x, int y) {
  warp_.warped(NextRequest(display_), x, y);
  pointer_.reset();
  XWarpPointer(display_, None, root_, 0, 0, 0, 0, x, y);
  grabs_->placePointers(x, y);
  XFlush(display_);
}

}  // namespace host
