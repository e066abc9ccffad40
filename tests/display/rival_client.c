/* Another X client, as a rival of the saver's cover, for the display tests:
 *   grab               tries the keyboard grab once; prints the server's answer; exit 0 if taken
 *   wait-grabbed MS    tries every millisecond until the grab is refused (someone holds it) or
 *                      MS pass; prints how long that took from this program's start
 *   hold MS            takes the keyboard grab and keeps it for MS; exit 1 if it cannot
 *   send-input WINDOW  sends WINDOW a key, a click and a long move with XSendEvent
 *   adopt WINDOW       reparents WINDOW into a small window of its own, waits, and prints
 *                      "kept" or "returned" (exit 0 when WINDOW went back to the root)
 *   map-over           maps an override-redirect window of its own on top, waits, and prints
 *                      "on-top" or "covered" (exit 0 when it was covered again)
 *   top                prints the topmost viewable window on the root: id, override-redirect
 *                      flag and geometry
 * Exit 2 on bad use or when no display opens. */
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double now_ms(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

static void pause_ms(long ms) {
  struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&pause, NULL);
}

static const char* grab_name(int result) {
  switch (result) {
    case GrabSuccess: return "grabbed";
    case AlreadyGrabbed: return "already-grabbed";
    case GrabFrozen: return "frozen";
    case GrabNotViewable: return "not-viewable";
    case GrabInvalidTime: return "invalid-time";
    default: return "unknown";
  }
}

static int try_grab(Display* display) {
  int result = XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync,
                             GrabModeAsync, CurrentTime);
  if (result == GrabSuccess) {
    XUngrabKeyboard(display, CurrentTime);
    XSync(display, False);
  }
  return result;
}

/* The topmost viewable child of the root, or None. */
static Window topmost(Display* display, XWindowAttributes* attributes) {
  Window root, parent, *children = NULL, found = None;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    return None;
  }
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

static int send_input(Display* display, Window window) {
  Window root = DefaultRootWindow(display);
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xkey.type = KeyPress;
  event.xkey.display = display;
  event.xkey.window = window;
  event.xkey.root = root;
  event.xkey.time = CurrentTime;
  event.xkey.same_screen = True;
  event.xkey.keycode = XKeysymToKeycode(display, XK_a);
  XSendEvent(display, window, True, KeyPressMask, &event);
  event.xkey.type = KeyRelease;
  XSendEvent(display, window, True, KeyReleaseMask, &event);

  memset(&event, 0, sizeof event);
  event.xbutton.type = ButtonPress;
  event.xbutton.window = window;
  event.xbutton.root = root;
  event.xbutton.button = Button1;
  event.xbutton.x = event.xbutton.x_root = 5;
  event.xbutton.y = event.xbutton.y_root = 5;
  event.xbutton.same_screen = True;
  XSendEvent(display, window, True, ButtonPressMask, &event);
  event.xbutton.type = ButtonRelease;
  XSendEvent(display, window, True, ButtonReleaseMask, &event);

  memset(&event, 0, sizeof event);
  event.xmotion.type = MotionNotify;
  event.xmotion.window = window;
  event.xmotion.root = root;
  event.xmotion.x = event.xmotion.x_root = 300;
  event.xmotion.y = event.xmotion.y_root = 300;
  event.xmotion.same_screen = True;
  XSendEvent(display, window, True, PointerMotionMask, &event);
  XSync(display, False);
  printf("sent\n");
  return 0;
}

static int adopt(Display* display, Window window) {
  XSetWindowAttributes attributes;
  attributes.override_redirect = True;
  Window holder = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0,
                                CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect,
                                &attributes);
  XMapWindow(display, holder);
  XReparentWindow(display, window, holder, 0, 0);
  XSync(display, False);
  pause_ms(300);
  Window root, parent, *children = NULL;
  unsigned count = 0;
  int returned = XQueryTree(display, window, &root, &parent, &children, &count) &&
                 parent == DefaultRootWindow(display);
  if (children != NULL) XFree(children);
  printf("%s\n", returned ? "returned" : "kept");
  XDestroyWindow(display, holder);
  XSync(display, False);
  return returned ? 0 : 1;
}

static int map_over(Display* display) {
  XSetWindowAttributes attributes;
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
  Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 200, 200, 0,
                                CopyFromParent, InputOutput, CopyFromParent,
                                CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, window);
  XSync(display, False);
  pause_ms(300);
  XWindowAttributes top;
  int covered = topmost(display, &top) != window;
  printf("%s\n", covered ? "covered" : "on-top");
  XDestroyWindow(display, window);
  XSync(display, False);
  return covered ? 0 : 1;
}

int main(int argc, char** argv) {
  double start = now_ms();
  const char* command = argc >= 2 ? argv[1] : "";
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "rival_client: cannot open the display\n");
    return 2;
  }
  int status = 2;
  if (strcmp(command, "grab") == 0 && argc == 2) {
    int result = try_grab(display);
    printf("%s\n", grab_name(result));
    status = result == GrabSuccess ? 0 : 1;
  } else if (strcmp(command, "wait-grabbed") == 0 && argc == 3) {
    double patience = atof(argv[2]);
    int result = try_grab(display);
    while (result == GrabSuccess && now_ms() - start < patience) {
      pause_ms(1);
      result = try_grab(display);
    }
    printf("%s after %.0f ms\n", grab_name(result), now_ms() - start);
    status = result == GrabSuccess ? 1 : 0;
  } else if (strcmp(command, "hold") == 0 && argc == 3) {
    int result = XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync,
                               GrabModeAsync, CurrentTime);
    XSync(display, False);
    printf("%s\n", grab_name(result));
    fflush(stdout);
    if (result == GrabSuccess) pause_ms(atol(argv[2]));
    status = result == GrabSuccess ? 0 : 1;
  } else if (strcmp(command, "send-input") == 0 && argc == 3) {
    status = send_input(display, (Window)strtoul(argv[2], NULL, 0));
  } else if (strcmp(command, "adopt") == 0 && argc == 3) {
    status = adopt(display, (Window)strtoul(argv[2], NULL, 0));
  } else if (strcmp(command, "map-over") == 0 && argc == 2) {
    status = map_over(display);
  } else if (strcmp(command, "top") == 0 && argc == 2) {
    XWindowAttributes top;
    Window window = topmost(display, &top);
    printf("0x%lx override=%d %dx%d+%d+%d\n", window, top.override_redirect, top.width,
           top.height, top.x, top.y);
    status = window != None ? 0 : 1;
  } else {
    fprintf(stderr,
            "usage: %s grab | wait-grabbed MS | hold MS | send-input WINDOW | adopt WINDOW |"
            " map-over | top\n", argv[0]);
  }
  XCloseDisplay(display);
  return status;
}
