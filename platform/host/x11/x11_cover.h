// The cover: the saver's window held over the whole root while the saver runs, on an X
// connection of its own, so that with password protection it works as a lock. It holds the
// grabs (x11_grabs.h), asking for them again until they hold, keeps the window mapped, on top
// and at the root's size, and reads the input the grabs bring. It makes no SDL call, so that it can move
// into a small guard process of its own; presenting pixels is the SDL side's.
//
// Input comes from here, not from SDL: the grabbing client receives every key and button while
// the grabs hold, and an event that another client made with XSendEvent carries send_event,
// which the cover drops. SDL's own connection sees only what XSendEvent aims at its window, so
// the SDL side ignores its key and mouse events while covered.
//
// Where the server composites, the window shows from inside the composite overlay
// (x11_overlay.h), above everything another client can map, restack or redirect; elsewhere it
// is an override-redirect child of the root kept on top. Either way, shapes and properties
// another client gives our windows are undone at once, and what it draws into the window is
// reported for the owner to present again.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/x11/x11_instance_selection.h"
#include "platform/host/x11/x11_drawn_over.h"
#include "platform/host/x11/x11_kept_properties.h"
#include "platform/host/x11/x11_overlay.h"
#include "platform/host/x11/x11_pointer_warp.h"
#include "platform/host/x11/x11_unshaped.h"
#include "platform/host/x11/x11_grabs.h"
#include "platform/pixels/surface.h"

namespace host {

class X11Cover {
 public:
  // Connects to the display that DISPLAY names; null when that fails. The connection's I/O
  // error handler ends the process with a message (the display went away: nothing to cover).
  static std::unique_ptr<X11Cover> connect();
  ~X11Cover();
  X11Cover(const X11Cover&) = delete;
  X11Cover& operator=(const X11Cover&) = delete;

  int connectionFd() const;
  // The connection itself, for what presents into the held window on it.
  Display* connection() const { return display_; }
  int rootWidth() const { return rootWidth_; }
  int rootHeight() const { return rootHeight_; }
  // Keeps the root's picture as it is now (before the saver's window opens), on the server.
  void keepDesktop();
  // The kept picture into `picture`; false when none was kept.
  bool readDesktop(Surface& picture);

  // Holds `window` (mapped by whichever connection made it) over the root and takes the grabs.
  // A grab that another client holds is asked for again every few tens of milliseconds until
  // it is ours, however long that takes: the cover fails closed. The pointer grab shows no
  // cursor.
  void engage(Window window);
  void release();
  bool engaged() const { return window_ != None; }
  // Owned while engaged: what another copy of the program on this display asks.
  X11InstanceSelection& instanceSelection() { return instanceSelection_; }
  // True while every grab holds: until then no input reaches the cover, and a suspend waiting
  // for the lock must go on waiting.
  bool grabsHeld() const { return grabs_->held(); }
  // From now on the loss of the connection (another client may kill it) does not end the
  // process; connectionLost() tells the owner to connect a new cover.
  void outliveLoss();
  bool connectionLost() const;

  // Handles what the connection has received, a bounded number of events at a time; input goes
  // to `input` in order. Runs the periodic check when it is due.
  void pump(std::deque<Event>& input);
  // Milliseconds until the next periodic check, 0 while events are left unread (for the
  // caller's wait); -1 when disengaged with nothing unread.
  int millisecondsToCheck() const;
  // True once after the root changed size and the cover followed it.
  bool takeRootResized();
  // True once after another client destroyed the window: the cover is disengaged, and the
  // owner should open a new window and engage it.
  bool takeWindowLost();

  // The owner drew `areas` into the window, on this connection (so that the server has its
  // drawing before this) or with a round trip of its own: not another client's drawing.
  void presented(std::span<const RECT> areas);
  // Adds to `areas` what another client drew over (or the server cleared) in the window; true
  // when there was any. The owner presents those areas again and tells presented().
  bool takeDrawnOver(std::vector<RECT>& areas);

  // Where the pointer is. While the pointer grab holds, every movement comes here, so the
  // place is known without asking the server.
  POINT pointer();
  // Moves the pointer; the motion that the move itself causes is not reported.
  void warpPointer(int x, int y);

 private:
  explicit X11Cover(Display* display);

  void selectEvents(bool on);
  // The window the cover's window belongs in: the overlay's holder, or the root.
  Window home() const;
  void show();
  void guardWindows();
  void keepOnTop();
  // True when `window` is the topmost child of `parent` (or the parent cannot be read).
  bool topmostIn(Window parent, Window window);
  void fitToRoot();
  void check();
  void handle(XEvent& event, std::deque<Event>& input);
  void keyEvent(XKeyEvent& key, bool press, std::deque<Event>& input);
  void scheduleCheck(std::int64_t inMilliseconds);
  void lose();

  Display* display_;
  X11InstanceSelection instanceSelection_{display_};
  Window root_;
  Window window_ = None;
  std::unique_ptr<X11Overlay> overlay_;  // while engaged, where the server composites
  X11Unshaped unshaped_;
  X11KeptProperties windowProperties_;
  X11KeptProperties holderProperties_;
  X11DrawnOver drawnOver_;
  std::vector<RECT> drawnOverAreas_;
  Cursor blankCursor_ = None;
  std::unique_ptr<X11Grabs> grabs_;
  Pixmap desktop_ = None;
  int randrEventBase_ = -1;
  int rootWidth_ = 0;
  int rootHeight_ = 0;
  bool rootResized_ = false;
  bool windowLost_ = false;
  std::int64_t nextCheck_ = 0;  // monotonic milliseconds
  std::int64_t lastRaise_ = 0;
  X11PointerWarp warp_;  // the master pointer's
  std::optional<POINT> pointer_;  // known while the pointer grab holds
};

}  // namespace host
