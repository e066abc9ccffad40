// Which copy of a program covers a screen, asked of the X display itself: while a copy covers
// the screen it owns a selection named after the program and the screen, _<PROGRAM>_S<screen>,
// through a small window of the cover's connection. A selection belongs to its display, so a
// second display gets a saver of its own; and the server gives it up when its owner's
// connection closes, so a copy that crashed never keeps the next one out. Two copies started
// in the same instant may both cover: a second cover, never none. Any client of the display may
// own any selection, so an owner counts only while someone holds the keyboard, as a covering
// copy does: a client that merely owns the name cannot keep a lock from starting.
#pragma once

#include <X11/Xlib.h>

#include <string_view>

namespace host {

class X11InstanceSelection {
 public:
  // On the default screen of `display`, which stays open for as long as this lives; the
  // owning window goes with the connection.
  explicit X11InstanceSelection(Display* display) : display_(display) {}

  // Names the program whose copies are told apart, and tells whether a window of another
  // connection owns its selection while the keyboard is grabbed: another copy covers this
  // screen.
  bool anotherCopyCovers(std::string_view program);
  // Owns the named program's selection (taking it from a copy that started in the same
  // instant), and gives it up again; nothing before a program is named.
  void claim();
  void release();

 private:
  bool owned() const;

  Display* display_;
  Atom selection_ = None;
  Window owner_ = None;
};

}  // namespace host
