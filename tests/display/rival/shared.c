/* The clock, the grab tries, the window lookups and the event counts that several subcommands
 * make. */
#include <X11/extensions/Xcomposite.h>
#include <time.h>

#include "rival.h"

double now_ms(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

void pause_ms(long ms) {
  struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&pause, NULL);
}

const char* grab_name(int result) {
  switch (result) {
    case GrabSuccess: return "grabbed";
    case AlreadyGrabbed: return "already-grabbed";
    case GrabFrozen: return "frozen";
    case GrabNotViewable: return "not-viewable";
    case GrabInvalidTime: return "invalid-time";
    default: return "unknown";
  }
}

int try_keyboard(Window window) {
  int result = XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  if (result == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
  XSync(display, False);
  return result;
}

int try_pointer(Window window) {
  int result = XGrabPointer(display, window, False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                            None, None, CurrentTime);
  if (result == GrabSuccess) XUngrabPointer(display, CurrentTime);
  XSync(display, False);
  return result;
}

/* The topmost viewable child of PARENT, or None. */
static Window top_child(Window parent_window, XWindowAttributes* attributes) {
  Window parent, *children = NULL, found = None, top_root;
  unsigned count = 0;
  if (!XQueryTree(display, parent_window, &top_root, &parent, &children, &count)) return None;
  for (unsigned i = count; i-- > 0;) {
    if (XGetWindowAttributes(display, children[i], attributes) &&
        attributes->map_state == IsViewable) {
      found = children[i];
      break;
    }
  }
  if (children != NULL) XFree(children);
  return found;
}

/* What shows in the composite overlay, above every child of the root: its topmost viewable
 * window, and that window's own topmost one, down to the last. None when the overlay holds
 * nothing (asking for it maps it while this client runs; it stays empty then). */
static Window top_in_overlay(XWindowAttributes* attributes) {
  int event_base, error_base;
  if (!XCompositeQueryExtension(display, &event_base, &error_base)) return None;
  Window overlay = XCompositeGetOverlayWindow(display, root);
  Window found = None;
  XWindowAttributes below;
  for (Window next = top_child(overlay, &below); next != None; next = top_child(next, &below)) {
    found = next;
    *attributes = below;
  }
  XCompositeReleaseOverlayWindow(display, root);
  return found;
}

Window topmost(XWindowAttributes* attributes) {
  Window found = top_in_overlay(attributes);
  return found != None ? found : top_child(root, attributes);
}

int count_events(long ms, int (*counted)(const XEvent* event)) {
  double start = now_ms();
  int count = 0;
  while (now_ms() - start < ms) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (counted(&event)) ++count;
    }
    pause_ms(10);
  }
  return count;
}

Window plain_window(unsigned long colour, int w, int h) {
  XSetWindowAttributes attributes;
  attributes.override_redirect = True;
  attributes.background_pixel = colour;
  return XCreateWindow(display, root, 0, 0, (unsigned)w, (unsigned)h, 0, CopyFromParent,
                       InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
}
