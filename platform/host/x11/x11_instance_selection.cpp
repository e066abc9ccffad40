// The owning window is unmapped and takes no input; it is made at the first claim. Another
// client may destroy it, which only gives the selection up: a claim then makes a new one.
#include "platform/host/x11/x11_instance_selection.h"

#include <string>

namespace host {

bool X11InstanceSelection::anotherCopyCovers(std::string_view program) {
  const std::string name =
      "_" + std::string(program) + "_S" + std::to_string(DefaultScreen(display_));
  selection_ = XInternAtom(display_, name.c_str(), False);
  const Window owner = XGetSelectionOwner(display_, selection_);
  if (owner == None || owner == owner_) return false;
  // A copy that covers holds the keyboard. A client that owns the name but holds no grab
  // covers nothing, and must not keep a lock from starting.
  const int grabbed = XGrabKeyboard(display_, DefaultRootWindow(display_), False, GrabModeAsync,
                                    GrabModeAsync, CurrentTime);
  if (grabbed != GrabSuccess) return true;
  XUngrabKeyboard(display_, CurrentTime);
  XFlush(display_);
  return false;
}

void X11InstanceSelection::claim() {
  if (selection_ == None) return;
  if (owner_ != None) XSetSelectionOwner(display_, selection_, owner_, CurrentTime);
  if (owned()) return;
  // No window yet, or another client destroyed it (the request above then failed).
  if (owner_ != None) XDestroyWindow(display_, owner_);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  owner_ = XCreateWindow(display_, DefaultRootWindow(display_), -1, -1, 1, 1, 0, 0, InputOnly,
                         CopyFromParent, CWOverrideRedirect, &attributes);
  XSetSelectionOwner(display_, selection_, owner_, CurrentTime);
  XFlush(display_);
}

void X11InstanceSelection::release() {
  if (owned()) XSetSelectionOwner(display_, selection_, None, CurrentTime);
  XFlush(display_);
}

bool X11InstanceSelection::owned() const {
  return owner_ != None && XGetSelectionOwner(display_, selection_) == owner_;
}

}  // namespace host
