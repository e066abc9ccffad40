/* Another X client that attacks the locked saver for the lock tests (lock.sh):
 *   set-root RRGGBB          gives the root a plain background colour
 *   grab-loop MS             tries the keyboard and the pointer grab every 100 ms for MS; exit 0
 *                            when every try was refused with AlreadyGrabbed
 *   focus own|pointer-root|none HOLD_MS
 *                            sets the input focus, tries both grabs 200 ms later (exit 1 unless
 *                            both are refused), then stays HOLD_MS and counts the key presses
 *                            its own window receives
 *   tamper WINDOW unmap|hide|over LIVE MARKER
 *                            unmaps WINDOW, reparents it into an unmapped window of its own, or
 *                            maps a full-screen override-redirect window of colour MARKER over
 *                            it; exit 0 when within 500 ms no MARKER and no LIVE pixel is on
 *                            the screen, and none is 200 ms after that
 *   send-type WINDOW TEXT    sends TEXT and Return with XSendEvent to WINDOW, to the focus and
 *                            to the window under the pointer
 *   key-flood COUNT KEYSYM   presses and releases KEYSYM COUNT times through XTEST
 *   screen-saver             asks the server's screen saver on and off
 *   own-selections TEXT MS   owns PRIMARY and CLIPBOARD holding TEXT for MS, answers every
 *                            request and prints how many there were
 *   ask-selection            asks for CLIPBOARD as any paste would and prints what it got
 *   dialogs DESKTOP          prints which of the saver's dialogs the middle of the screen
 *                            shows and how much of the rest is not the colour DESKTOP
 *   changes MS               prints how many pixels differ between two screens MS apart
 * Exit 2 on bad use or when no display opens. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static Display* display;
static Window root;
static int width, height;

static double now_ms(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

static void pause_ms(long ms) {
  struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&pause, NULL);
}

/* Requests on a window that has gone are part of the attack, not a reason to stop. */
static int ignore_error(Display* d, XErrorEvent* error) {
  (void)d;
  (void)error;
  return 0;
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

static Window plain_window(unsigned long colour, int w, int h) {
  XSetWindowAttributes attributes;
  attributes.override_redirect = True;
  attributes.background_pixel = colour;
  return XCreateWindow(display, root, 0, 0, w, h, 0, CopyFromParent, InputOutput, CopyFromParent,
                       CWOverrideRedirect | CWBackPixel, &attributes);
}

/* Both grabs once; a grab that was taken is let go at once. True when both were refused. */
static int both_refused(Window window, int* keyboard, int* pointer) {
  *keyboard = XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  *pointer = XGrabPointer(display, window, False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                          None, None, CurrentTime);
  if (*keyboard == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
  if (*pointer == GrabSuccess) XUngrabPointer(display, CurrentTime);
  XSync(display, False);
  return *keyboard == AlreadyGrabbed && *pointer == AlreadyGrabbed;
}

static int grab_loop(double ms) {
  double start = now_ms();
  int tries = 0, refused = 0;
  while (now_ms() - start < ms) {
    int keyboard, pointer;
    ++tries;
    if (both_refused(root, &keyboard, &pointer)) {
      ++refused;
    } else {
      printf("try %d: keyboard %s, pointer %s\n", tries, grab_name(keyboard), grab_name(pointer));
    }
    pause_ms(100);
  }
  printf("%d of %d tries refused\n", refused, tries);
  return refused == tries && tries > 0 ? 0 : 1;
}

static int focus(const char* mode, long hold) {
  int to_own = strcmp(mode, "own") == 0, to_pointer_root = strcmp(mode, "pointer-root") == 0;
  if (!to_own && !to_pointer_root && strcmp(mode, "none") != 0) return 2;
  Window own = plain_window(BlackPixel(display, DefaultScreen(display)), 50, 50);
  XSelectInput(display, own, KeyPressMask);
  XMapRaised(display, own);
  XSync(display, False);
  Window target = to_own ? own : to_pointer_root ? PointerRoot : None;
  XSetInputFocus(display, target, RevertToPointerRoot, CurrentTime);
  XSync(display, False);
  pause_ms(200);
  int keyboard, pointer;
  int refused = both_refused(own, &keyboard, &pointer);
  printf("keyboard %s, pointer %s\n", grab_name(keyboard), grab_name(pointer));
  fflush(stdout);
  double start = now_ms();
  int keys = 0;
  while (now_ms() - start < hold) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == KeyPress) ++keys;
    }
    pause_ms(10);
  }
  printf("keys=%d\n", keys);
  return refused ? 0 : 1;
}

static long count_colour(unsigned long colour) {
  XImage* image = XGetImage(display, root, 0, 0, width, height, AllPlanes, ZPixmap);
  if (image == NULL) return -1;
  long count = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) count += (XGetPixel(image, x, y) & 0xffffff) == colour;
  }
  XDestroyImage(image);
  return count;
}

static int tamper(Window cover, const char* how, unsigned long live, unsigned long marker) {
  Window own = None;
  if (strcmp(how, "unmap") == 0) {
    XUnmapWindow(display, cover);
  } else if (strcmp(how, "hide") == 0) {
    own = plain_window(marker, 1, 1);
    XReparentWindow(display, cover, own, 0, 0);
  } else if (strcmp(how, "over") == 0) {
    own = plain_window(marker, width, height);
    XMapRaised(display, own);
  } else {
    return 2;
  }
  XSync(display, False);
  double start = now_ms();
  long markers = -1, lives = -1;
  while (now_ms() - start < 500) {
    markers = count_colour(marker);
    lives = count_colour(live);
    if (markers == 0 && lives == 0) break;
    pause_ms(20);
  }
  double took = now_ms() - start;
  int clean = markers == 0 && lives == 0;
  if (clean) {
    pause_ms(200);
    markers = count_colour(marker);
    lives = count_colour(live);
  }
  printf("%s after %.0f ms, then marker=%ld live=%ld\n", clean ? "clean" : "not clean", took,
         markers, lives);
  if (own != None) XDestroyWindow(display, own);
  XSync(display, False);
  return clean && markers == 0 && lives == 0 ? 0 : 1;
}

static void send_key(Window window, KeySym keysym) {
  Window targets[] = {window, InputFocus, PointerWindow};
  for (int i = 0; i < 3; ++i) {
    XKeyEvent event;
    memset(&event, 0, sizeof event);
    event.display = display;
    event.window = window;
    event.root = root;
    event.same_screen = True;
    event.keycode = XKeysymToKeycode(display, keysym);
    event.type = KeyPress;
    XSendEvent(display, targets[i], True, KeyPressMask, (XEvent*)&event);
    event.type = KeyRelease;
    XSendEvent(display, targets[i], True, KeyReleaseMask, (XEvent*)&event);
  }
  XSync(display, False);
  pause_ms(30);
}

static int send_type(Window window, const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    char name[2] = {*p, '\0'};
    send_key(window, XStringToKeysym(name));
  }
  send_key(window, XK_Return);
  return 0;
}

static int key_flood(long count, const char* name) {
  KeyCode code = XKeysymToKeycode(display, XStringToKeysym(name));
  if (code == 0) return 2;
  for (long i = 0; i < count; ++i) {
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 0);
    if (i % 500 == 499) XSync(display, False);
  }
  XSync(display, False);
  return 0;
}

static int screen_saver(void) {
  XForceScreenSaver(display, ScreenSaverActive);
  XSync(display, False);
  pause_ms(300);
  XForceScreenSaver(display, ScreenSaverReset);
  XResetScreenSaver(display);
  XActivateScreenSaver(display);
  XSync(display, False);
  pause_ms(300);
  XForceScreenSaver(display, ScreenSaverReset);
  XSync(display, False);
  return 0;
}

static int own_selections(const char* text, long hold) {
  Window owner = plain_window(0, 1, 1);
  Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  Atom targets = XInternAtom(display, "TARGETS", False);
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  XSetSelectionOwner(display, XA_PRIMARY, owner, CurrentTime);
  XSetSelectionOwner(display, clipboard, owner, CurrentTime);
  XSync(display, False);
  if (XGetSelectionOwner(display, XA_PRIMARY) != owner ||
      XGetSelectionOwner(display, clipboard) != owner) {
    printf("cannot own the selections\n");
    return 1;
  }
  printf("owned\n");
  fflush(stdout);
  int requests = 0;
  double start = now_ms();
  while (now_ms() - start < hold) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != SelectionRequest) continue;
      ++requests;
      XSelectionRequestEvent* request = &event.xselectionrequest;
      XSelectionEvent answer;
      memset(&answer, 0, sizeof answer);
      answer.type = SelectionNotify;
      answer.requestor = request->requestor;
      answer.selection = request->selection;
      answer.target = request->target;
      answer.time = request->time;
      answer.property = request->property == None ? request->target : request->property;
      if (request->target == targets) {
        Atom offered[] = {utf8, XA_STRING};
        XChangeProperty(display, request->requestor, answer.property, XA_ATOM, 32,
                        PropModeReplace, (unsigned char*)offered, 2);
      } else if (request->target == utf8 || request->target == XA_STRING) {
        XChangeProperty(display, request->requestor, answer.property, request->target, 8,
                        PropModeReplace, (const unsigned char*)text, (int)strlen(text));
      } else {
        answer.property = None;
      }
      XSendEvent(display, request->requestor, False, NoEventMask, (XEvent*)&answer);
      XFlush(display);
    }
    pause_ms(5);
  }
  printf("requests=%d\n", requests);
  return 0;
}

static int ask_selection(void) {
  Window asker = plain_window(0, 1, 1);
  Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  Atom property = XInternAtom(display, "KAVRIN_TEST_PASTE", False);
  XConvertSelection(display, clipboard, XA_STRING, property, asker, CurrentTime);
  XSync(display, False);
  double start = now_ms();
  while (now_ms() - start < 1000) {
    XEvent event;
    if (XCheckTypedWindowEvent(display, asker, SelectionNotify, &event)) {
      Atom type;
      int format;
      unsigned long count, after;
      unsigned char* data = NULL;
      if (event.xselection.property != None &&
          XGetWindowProperty(display, asker, property, 0, 64, False, AnyPropertyType, &type,
                             &format, &count, &after, &data) == Success && data != NULL) {
        printf("%.*s\n", (int)count, (char*)data);
        XFree(data);
        return 0;
      }
      return 1;
    }
    pause_ms(5);
  }
  return 1;
}

static XImage* screen(void) {
  return XGetImage(display, root, 0, 0, width, height, AllPlanes, ZPixmap);
}

/* What the saver shows in the middle third of the screen, where its dialogs are: "prompt"
 * (the platform's button-face grey), "message" (grey with the red of the stop icon) or "none";
 * and how many pixels of the rest differ from DESKTOP, the root colour the saver started on. */
static int dialogs(unsigned long desktop) {
  XImage* image = screen();
  if (image == NULL) return 1;
  long grey = 0, red = 0, scene = 0;
  int left = width / 3, right = 2 * width / 3, top = height / 3, bottom = 2 * height / 3;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned long pixel = XGetPixel(image, x, y) & 0xffffff;
      if (x >= left && x < right && y >= top && y < bottom) {
        grey += pixel == 0xc0c0c0;
        red += pixel == 0xff0000;
      } else {
        scene += pixel != desktop;
      }
    }
  }
  XDestroyImage(image);
  const char* state = grey < 30000 ? "none" : red > 50 ? "message" : "prompt";
  printf("%s grey=%ld red=%ld scene=%ld\n", state, grey, red, scene);
  return 0;
}

static int changes(long ms) {
  XImage* before = screen();
  pause_ms(ms);
  XImage* after = screen();
  if (before == NULL || after == NULL) return 1;
  long changed = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) changed += XGetPixel(before, x, y) != XGetPixel(after, x, y);
  }
  XDestroyImage(before);
  XDestroyImage(after);
  printf("changed=%ld\n", changed);
  return 0;
}

int main(int argc, char** argv) {
  const char* command = argc >= 2 ? argv[1] : "";
  display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "lock_rival: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(ignore_error);
  root = DefaultRootWindow(display);
  width = DisplayWidth(display, DefaultScreen(display));
  height = DisplayHeight(display, DefaultScreen(display));
  int status = 2;
  if (strcmp(command, "set-root") == 0 && argc == 3) {
    XSetWindowBackground(display, root, strtoul(argv[2], NULL, 16));
    XClearWindow(display, root);
    XSync(display, False);
    status = 0;
  } else if (strcmp(command, "grab-loop") == 0 && argc == 3) {
    status = grab_loop(atof(argv[2]));
  } else if (strcmp(command, "focus") == 0 && argc == 4) {
    status = focus(argv[2], atol(argv[3]));
  } else if (strcmp(command, "tamper") == 0 && argc == 6) {
    status = tamper((Window)strtoul(argv[2], NULL, 0), argv[3], strtoul(argv[4], NULL, 16),
                    strtoul(argv[5], NULL, 16));
  } else if (strcmp(command, "send-type") == 0 && argc == 4) {
    status = send_type((Window)strtoul(argv[2], NULL, 0), argv[3]);
  } else if (strcmp(command, "key-flood") == 0 && argc == 4) {
    status = key_flood(atol(argv[2]), argv[3]);
  } else if (strcmp(command, "screen-saver") == 0 && argc == 2) {
    status = screen_saver();
  } else if (strcmp(command, "own-selections") == 0 && argc == 4) {
    status = own_selections(argv[2], atol(argv[3]));
  } else if (strcmp(command, "ask-selection") == 0 && argc == 2) {
    status = ask_selection();
  } else if (strcmp(command, "dialogs") == 0 && argc == 3) {
    status = dialogs(strtoul(argv[2], NULL, 16));
  } else if (strcmp(command, "changes") == 0 && argc == 3) {
    status = changes(atol(argv[2]));
  }
  if (status == 2) fprintf(stderr, "lock_rival: bad use of '%s'\n", command);
  XCloseDisplay(display);
  return status;
}
