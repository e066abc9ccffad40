/* The screen as another client reads it: the root's colour, the server's own screen saver,
 * which of the saver's dialogs shows, and how much changes over time. */
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

#include "rival.h"

static XImage* screen(void) {
  return XGetImage(display, root, 0, 0, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
}

long count_colour(unsigned long colour) {
  XImage* image = screen();
  if (image == NULL) return -1;
  long count = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) count += (XGetPixel(image, x, y) & 0xffffff) == colour;
  }
  XDestroyImage(image);
  return count;
}

int set_root_command(int argc, char** argv) {
  (void)argc;
  XSetWindowBackground(display, root, strtoul(argv[0], NULL, 16));
  XClearWindow(display, root);
  XSync(display, False);
  return 0;
}

int screen_saver_command(int argc, char** argv) {
  (void)argc;
  (void)argv;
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

/* What the saver shows in the middle third of the screen, where its dialogs are: "prompt"
 * (the platform's button-face grey), "message" (grey with the red of the stop icon) or "none";
 * and how many pixels of the rest differ from DESKTOP, the root colour the saver started on. */
int dialogs_command(int argc, char** argv) {
  (void)argc;
  unsigned long desktop = strtoul(argv[0], NULL, 16);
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

int changes_command(int argc, char** argv) {
  (void)argc;
  XImage* before = screen();
  pause_ms(atol(argv[0]));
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
