// The hosted window's X side. The daemon may destroy its window or free its screenshot at any
// moment, so every error that names them is expected and ignored, on this connection and on
// SDL's, which draws into the same window.
#include "platform/host/x11/x11_hosted_window.h"

#include <X11/Xatom.h>

#include <cstdio>

#include "platform/host/x11/x11_desktop.h"
#include "platform/host/x11/x11_errors.h"

namespace host {
namespace {

std::string windowName(std::optional<std::uint32_t> id) {
  if (!id) return "the root window";
  char text[32];
  std::snprintf(text, sizeof text, "window 0x%lx", static_cast<unsigned long>(*id));
  return text;
}

}  // namespace

std::unique_ptr<X11HostedWindow> X11HostedWindow::open(std::optional<std::uint32_t> id,
                                                       std::string& error) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    error = "cannot open the X display (is DISPLAY set?)";
    return nullptr;
  }
  const Window window = id ? Window(*id) : DefaultRootWindow(display);
  std::unique_ptr<X11HostedWindow> hosted(new X11HostedWindow(display, window));
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.width <= 0 ||
      attributes.height <= 0) {
    error = "there is no " + windowName(id) + " on the display";
    return nullptr;
  }
  hosted->width_ = attributes.width;
  hosted->height_ = attributes.height;
  XSelectInput(display, window, StructureNotifyMask | ExposureMask);
  // Before anything is drawn on it: the root shows the desktop now, and our pictures later.
  if (!id) hosted->rootPicture_ = keepRootPicture(display);
  XSync(display, False);
  return hosted;
}

X11HostedWindow::X11HostedWindow(Display* display, Window window)
    : display_(display), window_(window) {
  adoptConnection(display_);
  expectErrorsAbout(window_);
}

X11HostedWindow::~X11HostedWindow() {
  if (rootPicture_ != None) XFreePixmap(display_, rootPicture_);
  // The saver's last frame would stay on the root: the root always has a background (its
  // default when none is set), and clearing it with exposures paints that and has every client
  // that draws on the root, a desktop's icons say, draw again.
  if (window_ == DefaultRootWindow(display_)) XClearArea(display_, window_, 0, 0, 0, 0, True);
  if (!gone_) XSelectInput(display_, window_, NoEventMask);
  XCloseDisplay(display_);
  releaseConnection(display_);
}

int X11HostedWindow::connectionFd() const { return ConnectionNumber(display_); }

bool X11HostedWindow::readDesktop(Surface& picture) {
  if (readScreenshot(picture)) return true;
  return rootPicture_ != None && readPicture(display_, rootPicture_, picture);
}

bool X11HostedWindow::readScreenshot(Surface& picture) {
  const Atom property = XInternAtom(display_, "_SCREENSAVER_SCREENSHOT", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, window_, property, 0, 1, False, XA_PIXMAP, &type, &format,
                         &count, &after, &data) != Success) {
    return false;
  }
  Pixmap screenshot = None;
  // Xlib hands 32-bit items over as longs.
  if (data != nullptr && type == XA_PIXMAP && format == 32 && count == 1) {
    screenshot = Pixmap(*reinterpret_cast<unsigned long*>(data));
  }
  if (data != nullptr) XFree(data);
  return screenshot != None && readPicture(display_, screenshot, picture);
}

void X11HostedWindow::pump(std::deque<Event>& events) {
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    switch (event.type) {
      case Expose:
        if (event.xexpose.count == 0) {
          Event exposed;
          exposed.type = EventType::kExposed;
          events.push_back(exposed);
        }
        break;
      case ConfigureNotify:
        if (event.xconfigure.window == window_ &&
            (event.xconfigure.width != width_ || event.xconfigure.height != height_)) {
          width_ = event.xconfigure.width;
          height_ = event.xconfigure.height;
          resized_ = true;
        }
        break;
      case DestroyNotify:
        if (event.xdestroywindow.window == window_) gone_ = true;
        break;
      default:
        break;
    }
  }
}

bool X11HostedWindow::takeResized() {
  const bool resized = resized_;
  resized_ = false;
  return resized;
}

}  // namespace host
