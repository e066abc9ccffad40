/* Input that no user made: keys, clicks and moves sent with XSendEvent, which carry the
 * server's send_event flag, and a flood of key events through XTEST, which do not. */
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "rival.h"

/* The key's press and release for WINDOW, sent to TARGET. */
static void send_key_to(Window target, Window window, KeySym keysym) {
  XKeyEvent event;
  memset(&event, 0, sizeof event);
  event.display = display;
  event.window = window;
  event.root = root;
  event.time = CurrentTime;
  event.same_screen = True;
  event.keycode = XKeysymToKeycode(display, keysym);
  event.type = KeyPress;
  XSendEvent(display, target, True, KeyPressMask, (XEvent*)&event);
  event.type = KeyRelease;
  XSendEvent(display, target, True, KeyReleaseMask, (XEvent*)&event);
}

int send_input_command(int argc, char** argv) {
  (void)argc;
  Window window = (Window)strtoul(argv[0], NULL, 0);
  send_key_to(window, window, XK_a);

  XEvent event;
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

/* The key pressed and released, sent to WINDOW, to the focus and to the window under the
 * pointer. */
static void send_key(Window window, KeySym keysym) {
  Window targets[] = {window, InputFocus, PointerWindow};
  for (int i = 0; i < 3; ++i) send_key_to(targets[i], window, keysym);
  XSync(display, False);
  pause_ms(30);
}

int send_type_command(int argc, char** argv) {
  (void)argc;
  Window window = (Window)strtoul(argv[0], NULL, 0);
  for (const char* p = argv[1]; *p != '\0'; ++p) {
    char name[2] = {*p, '\0'};
    send_key(window, XStringToKeysym(name));
  }
  send_key(window, XK_Return);
  return 0;
}

int key_flood_command(int argc, char** argv) {
  (void)argc;
  long count = atol(argv[0]);
  KeyCode code = XKeysymToKeycode(display, XStringToKeysym(argv[1]));
  if (code == 0) return 2;
  for (long i = 0; i < count; ++i) {
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 0);
    if (i % 500 == 499) XSync(display, False);
  }
  XSync(display, False);
  return 0;
}
