// The SDL host's windowed presentation, used while no cover is up (the configuration dialogs):
// each of the layer's top-level windows in a borderless SDL window of its own at its place,
// titled as the window is, showing its part of the composed screen, and dragged by its caption
// through SDL's hit test. Moves the user makes come back as kWindowMoved; the host's close
// button as kCloseRequested; the keyboard focus leaving all of them as kFocusLost. Stacking
// beyond raising the active window is the window manager's.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/host/host.h"
#include "platform/pixels/surface.h"

namespace host {

class SdlWindows {
 public:
  SdlWindows() = default;
  ~SdlWindows();
  SdlWindows(const SdlWindows&) = delete;
  SdlWindows& operator=(const SdlWindows&) = delete;

  // Opens, moves, retitles and closes host windows to match `windows` (bottom first).
  void arrange(std::span<const HostWindow> windows);
  // Closes every host window (the cover is going up, or the layer has no windows left).
  void closeAll();
  // Copies each rectangle of the composed screen into every host window it overlaps.
  void present(const Surface& screen, std::span<const RECT> rectangles);

  bool owns(Uint32 sdlWindowId) const;
  // Where the host window's top-left corner lies on the screen, for its mouse events.
  std::optional<POINT> origin(Uint32 sdlWindowId) const;
  // A window event of one of these windows; what the layer must hear of goes to `out`.
  void handleWindowEvent(const SDL_WindowEvent& event, std::deque<Event>& out);
  // The descriptor of SDL's display connection once a window is open; -1 when unknown.
  int connectionFd() const { return connectionFd_; }

 private:
  struct Shown {
    SDL_Window* window = nullptr;
    HostWindow place;
    // Places this side asked for that SDL may still report as moves.
    std::deque<POINT> requested;
  };

  Shown* find(Uint32 sdlWindowId) const;
  void open(const HostWindow& place);
  void update(Shown& shown, const HostWindow& place);
  static void destroy(Shown& shown);
  static SDL_HitTestResult hitTest(SDL_Window* window, const SDL_Point* point, void* data);

  std::vector<std::unique_ptr<Shown>> shown_;  // bottom first
  std::uint32_t activeId_ = 0;
  bool focusLostReported_ = false;
  int connectionFd_ = -1;
};

}  // namespace host
