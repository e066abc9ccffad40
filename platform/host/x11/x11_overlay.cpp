// The overlay is the server's own window: any client may unmap, reshape or even destroy it,
// so its structure is watched like the holder's, and a destroyed overlay is asked for again.
#include "platform/host/x11/x11_overlay.h"

#include <X11/extensions/Xcomposite.h>

namespace host {

// Composite 0.2 is refused, 0.3 and 1.0 are accepted. The constructor is private, so make_unique
// could not reach it and the pointer wraps a plain new.
std::unique_ptr<X11Overlay> X11Overlay::open(Display* display, int width, int height) {
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 3;
  if (!XCompositeQueryExtension(display, &eventBase, &errorBase) ||
      !XCompositeQueryVersion(display, &major, &minor) || (major == 0 && minor < 3)) {
    return nullptr;
  }
  return std::unique_ptr<X11Overlay>(new X11Overlay(display, width, height));
}

X11Overlay::X11Overlay(Display* display, int width, int height)
    : display_(display), root_(DefaultRootWindow(display)), width_(width), height_(height) {
  makeBackstop();
  makeHolder();
}

// Masks are cleared first so that this teardown does not report the backstop's and the holder's
// destruction back as another client's doing. Destroying the holder destroys its children too: a
// window that must survive has to leave through letGo() before.
X11Overlay::~X11Overlay() {
  XSelectInput(display_, overlay_, NoEventMask);
  XSelectInput(display_, backstop_, NoEventMask);
  XDestroyWindow(display_, backstop_);
  if (holder_ != None) XDestroyWindow(display_, holder_);
  XCompositeReleaseOverlayWindow(display_, root_);
  XSync(display_, False);
}

namespace {

Window blackWindow(Display* display, Window parent, int width, int height) {
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
  // Override-redirect keeps a window manager from intercepting the map and configure requests. The
  // black background is painted by the server, so nothing has to be drawn here. X refuses a width
  // or height of zero.
  attributes.override_redirect = True;
  return XCreateWindow(display, parent, 0, 0, unsigned(width), unsigned(height), 0,
                       CopyFromParent, InputOutput, CopyFromParent,
                       CWBackPixel | CWOverrideRedirect, &attributes);
}

}  // namespace

void X11Overlay::makeBackstop() {
  backstop_ = blackWindow(display_, root_, width_, height_);
  XSelectInput(display_, backstop_, StructureNotifyMask);
  showBackstop();
}

void X11Overlay::showBackstop() {
  // Sized before it is mapped, so that it does not appear at an old place or size.
  XMoveResizeWindow(display_, backstop_, 0, 0, unsigned(width_), unsigned(height_));
  XMapRaised(display_, backstop_);
}

void X11Overlay::raiseBackstop() { XRaiseWindow(display_, backstop_); }

// Also the way back after the holder was destroyed: both ids are set anew, and the new holder
// starts empty until hold() is called.
void X11Overlay::makeHolder() {
  overlay_ = XCompositeGetOverlayWindow(display_, root_);
  holder_ = blackWindow(display_, overlay_, width_, height_);
  // The overlay's substructure mask brings the holder's own unmap, configure, reparent and destroy
  // notices; the holder's mask below brings only those of its children, plus its property changes.
  XSelectInput(display_, overlay_, StructureNotifyMask | SubstructureNotifyMask);
  XSelectInput(display_, holder_, PropertyChangeMask | SubstructureNotifyMask);
  showHolder();
}

void X11Overlay::showHolder() {
  XMapWindow(display_, overlay_);
  XMoveResizeWindow(display_, holder_, 0, 0, unsigned(width_), unsigned(height_));
  XMapRaised(display_, holder_);
}

void X11Overlay::hold(Window window) {
  held_ = window;
  XReparentWindow(display_, window, holder_, 0, 0);
  XMapRaised(display_, window);
}

void X11Overlay::letGo(Window window) {
  held_ = None;
  // Unmapped before the move, because the server maps a mapped window again after reparenting it,
  // which would show it on the root.
  XUnmapWindow(display_, window);
  XReparentWindow(display_, window, root_, 0, 0);
}

void X11Overlay::fit(int width, int height) {
  // The size is stored first because later ConfigureNotify events are judged by it. Going from
  // 1920x1080 to 2560x1440, a late notice of the old size merely repeats the request, which
  // changes nothing and so brings no further notice.
  width_ = width;
  height_ = height;
  XMoveResizeWindow(display_, holder_, 0, 0, unsigned(width_), unsigned(height_));
  XMoveResizeWindow(display_, backstop_, 0, 0, unsigned(width_), unsigned(height_));
}

// The backstop's own notices: put back on the root, mapped, at the root's size.
bool X11Overlay::handleBackstop(const XEvent& event) {
  switch (event.type) {
    case UnmapNotify:
      XMapRaised(display_, backstop_);
      break;
    case ConfigureNotify: {
      const XConfigureEvent& configure = event.xconfigure;
      if (configure.x != 0 || configure.y != 0 || configure.width != width_ ||
          configure.height != height_) {
        showBackstop();
      }
      break;
    }
    case ReparentNotify:
      // Our own move back is reported too, with the root as parent, and stops here.
      if (event.xreparent.parent != root_) {
        XReparentWindow(display_, backstop_, root_, 0, 0);
        showBackstop();
      }
      break;
    case DestroyNotify:
      // makeBackstop() replaces backstop_, so a late notice about the old id no longer matches.
      makeBackstop();
      break;
    default:
      break;
  }
  return true;
}

// Sorts by where a notice was selected (`event`) and by what changed (`window`): first the
// backstop, then the holder's children, then the overlay and its children. Each repair causes
// notices of its own, which must match the wanted state, or repairs would repeat without end.
bool X11Overlay::handle(const XEvent& event) {
  if (event.xany.window == backstop_ && event.type != MapNotify) return handleBackstop(event);
  // What happens inside the holder: the held window hears of its own changes itself, and
  // another client's window there goes below it.
  if (event.xany.type == MapNotify && event.xmap.event == holder_) {
    // Raising the held window reports a ConfigureNotify for that window itself, which this test
    // lets pass.
    if (event.xmap.window != held_ && held_ != None) XRaiseWindow(display_, held_);
    return true;
  }
  if (event.xany.type == ConfigureNotify && event.xconfigure.event == holder_) {
    if (event.xconfigure.window != held_ && held_ != None) XRaiseWindow(display_, held_);
    return true;
  }
  // CreateNotify has no `event` field, so its parent tells where it happened.
  if ((event.type == UnmapNotify && event.xunmap.event == holder_) ||
      (event.type == ReparentNotify && event.xreparent.event == holder_) ||
      (event.type == DestroyNotify && event.xdestroywindow.event == holder_) ||
      (event.type == CreateNotify && event.xcreatewindow.parent == holder_) ||
      (event.type == GravityNotify && event.xgravity.event == holder_)) {
    return true;
  }
  switch (event.type) {
    case UnmapNotify:
      if (event.xunmap.window == overlay_) {
        XMapWindow(display_, overlay_);
      } else if (event.xunmap.window == holder_) {
        XMapRaised(display_, holder_);
      } else {
        return false;
      }
      return true;
    case MapNotify:
      // Another client's window inside the overlay goes below the holder.
      if (event.xmap.event != overlay_) return false;
      if (event.xmap.window != holder_) XRaiseWindow(display_, holder_);
      return true;
    case ConfigureNotify: {
      const XConfigureEvent& configure = event.xconfigure;
      if (configure.event == overlay_ && configure.window != holder_) {
        XRaiseWindow(display_, holder_);
        return true;
      }
      if (configure.window == holder_) {
        if (configure.x != 0 || configure.y != 0 || configure.width != width_ ||
            configure.height != height_ || configure.above != None) {
          showHolder();
        }
        return true;
      }
      return configure.window == overlay_;
    }
    case ReparentNotify:
      if (event.xreparent.window != holder_) return false;
      if (event.xreparent.parent != overlay_) {
        XReparentWindow(display_, holder_, overlay_, 0, 0);
        showHolder();
      }
      return true;
    case DestroyNotify:
      // A destroyed overlay takes its children first, so the holder's notice comes earlier and has
      // already led to makeHolder(); the overlay's own needs nothing more.
      if (event.xdestroywindow.window == holder_ || event.xdestroywindow.window == overlay_) {
        // The window the holder held went with it; its owner hears of that on its own.
        if (event.xdestroywindow.window == holder_) makeHolder();
        return true;
      }
      return false;
    default:
      return false;
  }
}

// Asks the server and waits for the answers, unlike handle(). A query on a destroyed window also
// raises an X error, so an error handler that returns must be installed: Xlib's default one exits.
void X11Overlay::check() {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, backstop_, &attributes)) {
    makeBackstop();
  } else if (attributes.map_state != IsViewable || attributes.x != 0 || attributes.y != 0 ||
             attributes.width != width_ || attributes.height != height_) {
    // The attributes do not name the parent, and x and y are relative to it, so the backstop is
    // put back on the root in any case.
    XReparentWindow(display_, backstop_, root_, 0, 0);
    showBackstop();
  }
  if (!XGetWindowAttributes(display_, holder_, &attributes)) {
    makeHolder();
    // The new holder is already placed and mapped, and `attributes` was not filled for it.
    return;
  }
  Window rootReturn = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display_, holder_, &rootReturn, &parent, &children, &count)) {
    // Only the parent is wanted, but Xlib allocates the list of children, which must be freed.
    if (children != nullptr) XFree(children);
    if (parent != overlay_) XReparentWindow(display_, holder_, overlay_, 0, 0);
  }
  // IsViewable needs every ancestor mapped, so an unmapped overlay is noticed here as well, and
  // showHolder() maps both. The parent is tested again because the attributes date from before the
  // reparenting: 0, 0 may have been a place in another window.
  if (attributes.map_state != IsViewable || parent != overlay_ || attributes.x != 0 ||
      attributes.y != 0 || attributes.width != width_ || attributes.height != height_) {
    showHolder();
  }
}

}  // namespace host
