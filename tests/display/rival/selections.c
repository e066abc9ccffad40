/* The selections: another client that holds the password in PRIMARY and CLIPBOARD and counts
 * who asks for it, and a paste as any client makes it. */
#include <X11/Xatom.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "rival.h"

int own_selections_command(int argc, char** argv) {
  (void)argc;
  const char* text = argv[0];
  long hold = atol(argv[1]);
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

int own_named_selection_command(int argc, char** argv) {
  (void)argc;
  Window owner = plain_window(0, 1, 1);
  Atom selection = XInternAtom(display, argv[0], False);
  XSetSelectionOwner(display, selection, owner, CurrentTime);
  XSync(display, False);
  if (XGetSelectionOwner(display, selection) != owner) {
    printf("cannot own %s\n", argv[0]);
    return 1;
  }
  printf("owned\n");
  fflush(stdout);
  pause_ms(atol(argv[1]));
  return 0;
}

int ask_selection_command(int argc, char** argv) {
  (void)argc;
  (void)argv;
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
