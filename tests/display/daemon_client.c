/* The other client of the daemon tests (daemons.sh):
 *   window X Y W H       maps an override-redirect window of its own at X,Y of size W x H,
 *                        without a background of its own (it shows what was beneath until
 *                        drawn on), prints its id, and keeps it until standard input closes
 *   sleep-lock MS PROGRAM [ARGS...]
 *                        runs PROGRAM with the write end of a pipe as descriptor 3 and
 *                        XSS_SLEEP_LOCK_FD=3, keeps the read end, tries the keyboard grab every
 *                        millisecond, and when the pipe reaches its end (no process holds the
 *                        write end any more) checks at once that both grabs are refused and a
 *                        window as large as the root is on top; prints
 *                          pid=P grab=T eof=T keyboard=G pointer=G top=covered|uncovered
 *                        (times in ms from the start, -1 when it did not happen within MS; G
 *                        is held, free or refused-CODE, and G and the top are none when the
 *                        end did not come),
 *                        then waits for PROGRAM and prints exit=N. Exit 0 when the end came
 *                        within MS with both grabs refused at that moment and the cover on
 *                        top; 1 otherwise. The end also means that no child of PROGRAM kept
 *                        the descriptor.
 * Exit 2 on bad use or when no display opens. */
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

/* How another client's grab try was answered: "held" when the saver holds the device. */
static void print_grab(const char* device, int result) {
  if (result == AlreadyGrabbed) {
    printf(" %s=held", device);
  } else if (result == GrabSuccess) {
    printf(" %s=free", device);
  } else if (result < 0) {
    printf(" %s=none", device);
  } else {
    printf(" %s=refused-%d", device, result);
  }
}

static int try_keyboard(Display* display) {
  int result = XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync,
                             GrabModeAsync, CurrentTime);
  if (result == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
  XSync(display, False);
  return result;
}

static int try_pointer(Display* display) {
  int result = XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask,
                            GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
  if (result == GrabSuccess) XUngrabPointer(display, CurrentTime);
  XSync(display, False);
  return result;
}

/* True when the topmost viewable child of the root is as large as the root. */
static int covered(Display* display) {
  Window root, parent, *children = NULL;
  unsigned count = 0;
  int found = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    return 0;
  }
  for (unsigned i = count; i-- > 0;) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable) {
      found = attributes.x == 0 && attributes.y == 0 &&
              attributes.width == DisplayWidth(display, DefaultScreen(display)) &&
              attributes.height == DisplayHeight(display, DefaultScreen(display));
      break;
    }
  }
  if (children != NULL) XFree(children);
  return found;
}

static int window(int x, int y, int width, int height) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "daemon_client: cannot open the display\n");
    return 2;
  }
  XSetWindowAttributes attributes;
  attributes.override_redirect = True;
  attributes.background_pixmap = None;
  attributes.event_mask = StructureNotifyMask;
  Window own = XCreateWindow(display, DefaultRootWindow(display), x, y, (unsigned)width,
                             (unsigned)height, 0, CopyFromParent, InputOutput, CopyFromParent,
                             CWOverrideRedirect | CWBackPixmap | CWEventMask, &attributes);
  XMapRaised(display, own);
  XEvent event;
  do XNextEvent(display, &event);
  while (event.type != MapNotify);
  printf("0x%lx\n", own);
  fflush(stdout);
  char rest[64];
  while (fread(rest, 1, sizeof rest, stdin) > 0) continue;
  XCloseDisplay(display);
  return 0;
}

static int sleep_lock(double patience, char** program) {
  int ends[2];
  if (pipe(ends) != 0) {
    perror("daemon_client: pipe");
    return 2;
  }
  double start = now_ms();
  pid_t child = fork();
  if (child < 0) {
    perror("daemon_client: fork");
    return 2;
  }
  if (child == 0) {
    close(ends[0]);
    if (ends[1] != 3) {
      dup2(ends[1], 3);
      close(ends[1]);
    }
    setenv("XSS_SLEEP_LOCK_FD", "3", 1);
    execv(program[0], program);
    perror("daemon_client: exec");
    _exit(127);
  }
  close(ends[1]);
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "daemon_client: cannot open the display\n");
    kill(child, SIGTERM);
    return 2;
  }
  double grabbed = -1, ended = -1;
  int keyboard = -1, pointer = -1, on_top = 0;
  while (ended < 0 && now_ms() - start < patience) {
    struct pollfd end = {ends[0], POLLIN, 0};
    if (poll(&end, 1, 1) > 0) {
      char byte;
      if (read(ends[0], &byte, 1) <= 0) {
        ended = now_ms() - start;
        /* What the screen held when the end came: a grab taken and the end given within one
         * millisecond of each other is first seen here. */
        keyboard = try_keyboard(display);
        pointer = try_pointer(display);
        on_top = covered(display);
        if (grabbed < 0 && keyboard == AlreadyGrabbed) grabbed = ended;
        break;
      }
    }
    if (grabbed < 0 && try_keyboard(display) == AlreadyGrabbed) grabbed = now_ms() - start;
  }
  printf("pid=%d grab=%.0f eof=%.0f", (int)child, grabbed, ended);
  print_grab("keyboard", keyboard);
  print_grab("pointer", pointer);
  printf(" top=%s\n", ended < 0 ? "none" : on_top ? "covered" : "uncovered");
  fflush(stdout);
  XCloseDisplay(display);
  int status = 0;
  waitpid(child, &status, 0);
  printf("exit=%d\n", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  return ended >= 0 && keyboard == AlreadyGrabbed && pointer == AlreadyGrabbed && on_top ? 0 : 1;
}

int main(int argc, char** argv) {
  const char* command = argc >= 2 ? argv[1] : "";
  if (strcmp(command, "window") == 0 && argc == 6) {
    return window(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]));
  }
  if (strcmp(command, "sleep-lock") == 0 && argc >= 4) {
    return sleep_lock(atof(argv[2]), argv + 3);
  }
  fprintf(stderr, "usage: %s window X Y W H | sleep-lock MS PROGRAM [ARGS...]\n", argv[0]);
  return 2;
}
