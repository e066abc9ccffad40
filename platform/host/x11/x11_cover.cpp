// The cover's X side. Every request that could fail is checked; the grabs are retaken at
// every focus change and at a check twice a second, which also puts the window back on the
// root, on top, mapped and at the root's size in case an event was missed.
#include "platform/host/x11/x11_cover.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>
#include <errno.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/host/button_numbers.h"
#include "platform/host/x11/keysym_vk.h"
#include "platform/host/x11/x11_desktop.h"
#include "platform/host/x11/x11_errors.h"
#include "platform/host/x11/x11_plain_text.h"

namespace host {
namespace {

constexpr std::int64_t kCheckInterval = 500;
constexpr std::int64_t kGrabPatience = 1000;
constexpr std::int64_t kGrabRetryInterval = 100;
// Raises closer together than this wait for the next check (another client raising itself
// in a loop must not make the cover spin).
constexpr std::int64_t kRaiseSpacing = 50;
constexpr unsigned kPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

std::int64_t monotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void sleepMilliseconds(std::int64_t milliseconds) {
  timespec wait{time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000};
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

const char* grabResultText(int result) {
  switch (result) {
    case AlreadyGrabbed: return "another client holds it";
    case GrabFrozen: return "another client froze the device";
    case GrabNotViewable: return "the window is not viewable";
    case GrabInvalidTime: return "invalid time";
    default: return "refused";
  }
}

}  // namespace

std::unique_ptr<X11Cover> X11Cover::connect() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return nullptr;
  return std::unique_ptr<X11Cover>(new X11Cover(display));
}

X11Cover::X11Cover(Display* display) : display_(display), root_(DefaultRootWindow(display)) {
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
}

X11Cover::~X11Cover() {
  release();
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
               on ? FocusChangeMask | VisibilityChangeMask | StructureNotifyMask : NoEventMask);
  XSelectInput(display_, root_, on ? SubstructureNotifyMask | StructureNotifyMask : NoEventMask);
  if (randrEventBase_ >= 0) {
    XRRSelectInput(display_, root_, on ? RRScreenChangeNotifyMask : 0);
  }
}

void X11Cover::engage(Window window) {
  if (engaged()) release();
  window_ = window;
  // SDL's requests on its own window fail only once the window is gone, which the cover may
  // not have read yet.
  expectErrorsAbout(window);
  selectEvents(true);
  fitToRoot();
  XMapRaised(display_, window_);
  XSync(display_, False);
  instanceSelection_.claim();
  lastRaise_ = monotonicMilliseconds();

  const std::int64_t giveUp = monotonicMilliseconds() + kGrabPatience;
  while (!grab(false) && monotonicMilliseconds() < giveUp) {
    sleepMilliseconds(kGrabRetryInterval);
    XRaiseWindow(display_, window_);
  }
  if (!keyboardGrabbed_ || !pointerGrabbed_) grab(true);
  nextCheck_ = monotonicMilliseconds() + kCheckInterval;
}

void X11Cover::release() {
  instanceSelection_.release();
  if (!engaged()) return;
  if (keyboardGrabbed_) XUngrabKeyboard(display_, CurrentTime);
  if (pointerGrabbed_) XUngrabPointer(display_, CurrentTime);
  keyboardGrabbed_ = pointerGrabbed_ = false;
  selectEvents(false);
  XSync(display_, False);
  window_ = None;
  warp_.reset();
  pointer_.reset();
}

// Takes both grabs (taking one again while it is held changes nothing); true when both hold.
// With `report`, says on standard error which one failed and why.
bool X11Cover::grab(bool report) {
  const int keyboard =
      XGrabKeyboard(display_, window_, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  const int pointer = XGrabPointer(display_, window_, False, kPointerEvents, GrabModeAsync,
                                   GrabModeAsync, None, blankCursor_, CurrentTime);
  keyboardGrabbed_ = keyboard == GrabSuccess;
  if (pointer != GrabSuccess) pointer_.reset();
  pointerGrabbed_ = pointer == GrabSuccess;
  const bool both = keyboardGrabbed_ && pointerGrabbed_;
  if (report && !both) {
    if (!keyboardGrabbed_) {
      std::fprintf(stderr, "kavrin: cannot grab the keyboard (%s); running without the grab\n",
                   grabResultText(keyboard));
    }
    if (!pointerGrabbed_) {
      std::fprintf(stderr, "kavrin: cannot grab the pointer (%s); running without the grab\n",
                   grabResultText(pointer));
    }
    grabFailureReported_ = true;
  } else if (both && grabFailureReported_) {
    std::fprintf(stderr, "kavrin: keyboard and pointer grabs taken\n");
    grabFailureReported_ = false;
  }
  return both;
}

void X11Cover::fitToRoot() {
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
}

void X11Cover::scheduleCheck(std::int64_t inMilliseconds) {
  nextCheck_ = std::min(nextCheck_, monotonicMilliseconds() + inMilliseconds);
}

int X11Cover::millisecondsToCheck() const {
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
  Window rootReturn = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display_, window_, &rootReturn, &parent, &children, &count)) {
    if (children != nullptr) XFree(children);
    if (parent != root_) XReparentWindow(display_, window_, root_, 0, 0);
  }
  if (attributes.map_state != IsViewable || parent != root_) XMapRaised(display_, window_);
  if (attributes.x != 0 || attributes.y != 0 || attributes.width != rootWidth_ ||
      attributes.height != rootHeight_) {
    fitToRoot();
  }
  children = nullptr;
  count = 0;
  if (XQueryTree(display_, root_, &rootReturn, &parent, &children, &count)) {
    if (count > 0 && children[count - 1] != window_) {
      lastRaise_ = monotonicMilliseconds();
      XRaiseWindow(display_, window_);
    }
    if (children != nullptr) XFree(children);
  }
  grab(!grabFailureReported_);
}

// Another client destroyed the window (any client may): the server dropped the grabs with it,
// and the owner must put up a new window at once.
void X11Cover::lose() {
  window_ = None;
  keyboardGrabbed_ = pointerGrabbed_ = false;
  warp_.reset();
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
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    handle(event, input);
  }
  if (engaged() && monotonicMilliseconds() >= nextCheck_) {
    check();
    XFlush(display_);
  }
}

void X11Cover::handle(XEvent& event, std::deque<Event>& input) {
  // Made up by another client: a real key or movement never carries the flag.
  if (event.xany.send_event) return;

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
  if (!engaged()) return;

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
      pointer_ = POINT{std::int16_t(motion.x_root), std::int16_t(motion.y_root)};
      if (warp_ && motion.serial >= warp_->serial) {
        const bool caused = motion.x_root == warp_->x && motion.y_root == warp_->y;
        warp_.reset();
        if (caused) break;
      }
      Event out;
      out.type = EventType::kMouseMove;
      out.x = motion.x_root;
      out.y = motion.y_root;
      input.push_back(out);
      break;
    }
    case FocusOut:
      if (event.xfocus.window == window_) scheduleCheck(0);
      break;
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
    case ReparentNotify:
      // Inside another window the cover would show only through it.
      if (event.xreparent.window == window_ && event.xreparent.parent != root_) {
        XReparentWindow(display_, window_, root_, 0, 0);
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
  if (pointerGrabbed_ && pointer_) return *pointer_;
  Window rootReturn = None;
  Window child = None;
  int rootX = 0;
  int rootY = 0;
  int windowX = 0;
  int windowY = 0;
  unsigned mask = 0;
  XQueryPointer(display_, root_, &rootReturn, &child, &rootX, &rootY, &windowX, &windowY, &mask);
  const POINT place{std::int16_t(rootX), std::int16_t(rootY)};
  if (pointerGrabbed_) pointer_ = place;
  return place;
}

void X11Cover::warpPointer(int x, int y) {
  warp_ = Warp{x, y, NextRequest(display_)};
  pointer_.reset();
  XWarpPointer(display_, None, root_, 0, 0, 0, 0, x, y);
  XFlush(display_);
}

}  // namespace host
