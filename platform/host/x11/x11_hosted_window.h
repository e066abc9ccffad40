// A window that a screen-saver daemon made and hands the saver to draw on (or the root window
// itself), watched on an X connection of the host's own. The daemon owns that window, its
// input and the locking: nothing here grabs, maps, raises or selects input on it beyond its
// structure and exposure, which any number of clients may watch.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/host.h"
#include "platform/pixels/surface.h"

namespace host {

class X11HostedWindow {
 public:
  // Connects to the display that DISPLAY names and looks the window up (none: the root
  // window); null, with the reason in `error`, when either fails.
  static std::unique_ptr<X11HostedWindow> open(std::optional<std::uint32_t> id,
                                               std::string& error);
  // On the root window, clears it with exposures: the desktop paints itself again.
  ~X11HostedWindow();
  X11HostedWindow(const X11HostedWindow&) = delete;
  X11HostedWindow& operator=(const X11HostedWindow&) = delete;

  Window window() const { return window_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int connectionFd() const;
  // The connection itself, for what presents into the window on it.
  Display* connection() const { return display_; }

  // The desktop to draw over: the daemon's screenshot of it (the pixmap in the window's
  // _SCREENSAVER_SCREENSHOT property), else, on the root window, the root's picture as it was
  // when the window was opened here; false when there is neither.
  bool readDesktop(Surface& picture);

  // Handles what the connection received: an exposure becomes kExposed in `events`.
  void pump(std::deque<Event>& events);
  // True once after the window changed size; width() and height() are the new size.
  bool takeResized();
  // The daemon destroyed the window.
  bool gone() const { return gone_; }

 private:
  X11HostedWindow(Display* display, Window window);
  bool readScreenshot(Surface& picture);

  Display* display_;
  Window window_;
  Pixmap rootPicture_ = None;
  int width_ = 0;
  int height_ = 0;
  bool resized_ = false;
  bool gone_ = false;
};

}  // namespace host
