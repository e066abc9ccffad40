/* Another X client trying to take the keyboard grab: prints what the server answered
 * ("grabbed", "already-grabbed", ...) and exits 0 when it got the grab, 1 when not, 2 when no
 * display opens. With --wait MS it keeps trying every millisecond until the grab is refused
 * (someone else holds it) or MS pass, and prints how long that took: the moment a saver's
 * cover took its grab, seen from outside. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static const char* result_name(int result) {
  switch (result) {
    case GrabSuccess: return "grabbed";
    case AlreadyGrabbed: return "already-grabbed";
    case GrabFrozen: return "frozen";
    case GrabNotViewable: return "not-viewable";
    case GrabInvalidTime: return "invalid-time";
    default: return "unknown";
  }
}

static double now_ms(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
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

int main(int argc, char** argv) {
  double wait = -1;
  if (argc == 3 && strcmp(argv[1], "--wait") == 0) {
    wait = atof(argv[2]);
  } else if (argc != 1) {
    fprintf(stderr, "usage: %s [--wait MILLISECONDS]\n", argv[0]);
    return 2;
  }
  double start = now_ms();
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "grab_probe: cannot open the display\n");
    return 2;
  }
  int result = try_grab(display);
  if (wait >= 0) {
    while (result == GrabSuccess && now_ms() - start < wait) {
      struct timespec pause = {0, 1000000};
      nanosleep(&pause, NULL);
      result = try_grab(display);
    }
    printf("%s after %.0f ms\n", result_name(result), now_ms() - start);
  } else {
    printf("%s\n", result_name(result));
  }
  XCloseDisplay(display);
  return result == GrabSuccess ? 0 : 1;
}
