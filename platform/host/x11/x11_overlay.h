// Where the cover shows when the server composites: a holder window of the cover's own inside
// the composite overlay window, which stays above every child of the root and is never
// redirected, so that restacking, redirecting or shaping the root's children cannot uncover
// the screen. The holder is black and as large as the root: whatever happens to the window it
// holds, the screen shows black there, never the desktop. Servers without the Composite
// extension get no overlay; the cover then holds its window on the root.
#pragma once

#include <X11/Xlib.h>

#include <memory>

namespace host {

class X11Overlay {
 public:
  // Null without the Composite extension (0.3 or later, which has the overlay).
  static std::unique_ptr<X11Overlay> open(Display* display, int width, int height);
  // Destroys the holder and gives the overlay back: the server unmaps it when no other client
  // holds it.
  ~X11Overlay();
  X11Overlay(const X11Overlay&) = delete;
  X11Overlay& operator=(const X11Overlay&) = delete;

  Window holder() const { return holder_; }
  Window overlay() const { return overlay_; }
  Window backstop() const { return backstop_; }
  // Takes `window` into the holder, at its top left and mapped.
  void hold(Window window);
  // Puts `window` back on the root, unmapped, so that its owner can destroy it as its own.
  void letGo(Window window);
  void fit(int width, int height);
  // Puts the backstop above the root's other children.
  void raiseBackstop();

  // Undoes what another client did to the overlay or the holder that `event` reports; false
  // when the event is about neither.
  bool handle(const XEvent& event);
  // Puts the overlay and the holder back as they must be, in case an event was missed.
  void check();

 private:
  X11Overlay(Display* display, int width, int height);

  void makeHolder();
  void showHolder();
  void makeBackstop();
  void showBackstop();
  bool handleBackstop(const XEvent& event);

  Display* display_;
  Window root_;
  Window overlay_ = None;
  Window holder_ = None;
  Window held_ = None;
  Window backstop_ = None;
  int width_;
  int height_;
};

}  // namespace host
