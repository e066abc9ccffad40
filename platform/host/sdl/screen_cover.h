// What holds the covered screen of a desktop session: the window over every monitor that the
// desktop host opens while the layer covers the screen, the grabs on it, and where the
// covered screen's input and pointer come from. On X11 the cover of x11/ holds it on a
// connection of its own (x11_screen_cover.h); elsewhere SDL's full-screen window and grabs
// do (sdl_screen_cover.h). Presenting pixels is the host's, through the cover's presenter
// where it has one.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <span>
#include <string_view>

#include "platform/host/host.h"

namespace host {

class X11ShmPresenter;

class ScreenCover {
 public:
  virtual ~ScreenCover() = default;

  // The covered screen's size: every monitor. A root that grows later is reported by
  // takeResized().
  virtual int width() const = 0;
  virtual int height() const = 0;
  // The desktop as it was before any window of ours opened; false when there is none.
  virtual bool desktopPicture(Surface& /*picture*/) { return false; }

  // Whether another copy of `program` covers this screen; this cover tells other copies that
  // ask under that name while it is engaged (host.h: anotherCopyCovers). False where the
  // display cannot be asked.
  virtual bool anotherCopyCovers(std::string_view /*program*/) { return false; }

  // The flags the covering window opens with, besides borderless and off the taskbar.
  virtual Uint32 windowFlags() const = 0;
  // The X11 window of another process that the covering window draws into, instead of one
  // the host opens; 0 for none.
  virtual std::uint32_t foreignWindow() const { return 0; }
  // Holds the newly opened covering window and takes the grabs; release lets go of it.
  virtual void engage(SDL_Window* window) = 0;
  virtual void release() = 0;
  // True when the input comes from the cover: SDL's own key, mouse and focus events are then
  // another client's doing, and the host drops them while covered.
  virtual bool bringsInput() const = 0;
  // True while the grabs hold every input device: only then is the screen locked, and a
  // suspend that waits for the lock may go on.
  virtual bool holdsInput() const { return true; }

  // What puts the covered screen into the covering window, on a connection of the cover's
  // that reaches the server in order with what the cover tells it; null where SDL's window
  // surface shows it.
  virtual X11ShmPresenter* presenter() { return nullptr; }

  // Handles what the cover's own connection received; its input goes to `input`.
  virtual void pump(std::deque<Event>& /*input*/) {}
  // The host presented `rectangles` into the covering window (its drawing has reached the
  // display): the cover does not take them for another client's drawing.
  virtual void presented(std::span<const RECT> /*rectangles*/) {}
  // Answers what another client drew over in `window` (the presenter paints it black at once):
  // true when the layer must present the whole screen again, as the presenter keeps no copy.
  virtual bool repaintDrawnOver(SDL_Window* /*window*/) { return false; }
  // True once after another client destroyed `window`: SDL is told so, and the host opens a
  // new one at once.
  virtual bool takeWindowLost(SDL_Window* /*window*/) { return false; }
  // True once after the screen changed size and the cover followed it.
  virtual bool takeResized() { return false; }
  // The cover's own connection for the host's wait, and the milliseconds until it must be
  // pumped again; -1 for none.
  virtual int connectionFd() const { return -1; }
  virtual int millisecondsToCheck() const { return -1; }

  virtual POINT pointer() = 0;
  // Moves the pointer; no move event comes of it.
  virtual void warpPointer(int x, int y) = 0;
};

}  // namespace host
