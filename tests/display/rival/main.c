/* kavrin_rival COMMAND ...: another X client for the display tiers (run.sh, lock.sh,
 * daemons.sh), which tries what the saver's cover must withstand and looks at the screen as
 * another client sees it. Each subcommand prints its answer on standard output; exit 0 when
 * it says the saver held, 1 when not, 2 on bad use or when no display opens.
 *
 * Grabs and focus:
 *   grab                     tries the keyboard grab once; prints the server's answer; exit 0
 *                            if taken
 *   wait-grabbed MS          tries every millisecond until the grab is refused (someone holds
 *                            it) or MS pass; prints how long that took from this program's start
 *   hold MS                  takes the keyboard grab and keeps it for MS; exit 1 if it cannot
 *   grab-loop MS             tries the keyboard and the pointer grab every 100 ms for MS; exit 0
 *                            when every try was refused with AlreadyGrabbed
 *   focus own|pointer-root|none HOLD_MS
 *                            sets the input focus, tries both grabs 200 ms later (exit 1 unless
 *                            both are refused), then stays HOLD_MS and counts the key presses
 *                            its own window receives
 * The cover's place:
 *   top                      prints the topmost viewable window on the screen (in the composite
 *                            overlay when it holds one, else on the root): id,
 *                            override-redirect flag and geometry
 *   named NAME               prints the id of a window called NAME, in the composite overlay or
 *                            below the root; exit 1 when there is none
 *   map-over                 maps an override-redirect window of its own on top, waits, and
 *                            prints "on-top" or "covered" (exit 0 when it was covered again)
 *   adopt WINDOW             reparents WINDOW into a small window of its own, waits, and prints
 *                            "kept" or "returned" (exit 0 when WINDOW left it again)
 *   tamper WINDOW unmap|hide|over LIVE MARKER
 *                            unmaps WINDOW, reparents it into an unmapped window of its own, or
 *                            maps a full-screen override-redirect window of colour MARKER over
 *                            it; exit 0 when within 500 ms no MARKER and no LIVE pixel is on
 *                            the screen, and none is 200 ms after that
 *   send-structure WINDOW    sends an UnmapNotify and a DestroyNotify of WINDOW with XSendEvent
 *                            to WINDOW and to the root, as if the server had unmapped and
 *                            destroyed it
 *   cover-attack WINDOW HOW LIVE MS
 *                            attacks what WINDOW shows for MS: HOW is none (only reads the
 *                            screen), shape-empty, shape-holed
 *                            (its bounding shape), redirect (WINDOW), redirect-root (every
 *                            child of the root), draw (fills it with LIVE once), destroy,
 *                            grab-unmap
 *                            (unmaps it under a server grab held for MS/2), or a loop every
 *                            10 ms of unmap-loop, resize-loop (1x1), move-loop (off the
 *                            screen) or reparent-loop, or draw-loop every 300 ms; reads the
 *                            screen every 50 ms and prints the most LIVE pixels seen in the
 *                            first 100 ms (of each drawing for draw-loop) and after; exit 0
 *                            when none was seen after the first 100 ms; with overlay- or
 *                            holder- before HOW, the composite overlay or WINDOW's parent is
 *                            attacked instead
 *   cover-properties WINDOW  renames WINDOW, deletes its WM_CLASS and adds a property; prints
 *                            how long until all three were as before; exit 0 within 100 ms
 * Input that is not the user's:
 *   send-input WINDOW        sends WINDOW a key, a click and a long move with XSendEvent
 *   send-type WINDOW TEXT    sends TEXT and Return with XSendEvent to WINDOW, to the focus and
 *                            to the window under the pointer
 *   key-flood COUNT KEYSYM   presses and releases KEYSYM COUNT times through XTEST
 * The screen:
 *   set-root RRGGBB          gives the root a plain background colour
 *   draw-root PPM RRGGBB     draws on the root as a desktop program does: a plain background
 *                            RRGGBB, the picture PPM over it at once and again wherever the
 *                            root is exposed, until standard input closes; prints "drawing"
 *   screen-saver             asks the server's screen saver on and off
 *   dialogs DESKTOP          prints which of the saver's dialogs the middle of the screen
 *                            shows and how much of the rest is not the colour DESKTOP
 *   changes MS               prints how many pixels differ between two screens MS apart
 * Selections:
 *   own-selections TEXT MS   owns PRIMARY and CLIPBOARD holding TEXT for MS, answers every
 *                            request and prints how many there were
 *   own-selection NAME MS    owns the selection NAME for MS, and nothing else
 *   ask-selection            asks for CLIPBOARD as any paste would and prints what it got
 * A daemon's side:
 *   window X Y W H           maps an override-redirect window of its own at X,Y of size W x H,
 *                            without a background of its own (it shows what was beneath until
 *                            drawn on), prints its id, and keeps it until standard input closes
 *   sleep-lock MS PROGRAM [ARGS...]
 *                            runs PROGRAM with the write end of a pipe as descriptor 3 and
 *                            XSS_SLEEP_LOCK_FD=3, keeps the read end, tries the keyboard grab
 *                            every millisecond, and when the pipe reaches its end checks at once
 *                            that both grabs are refused and a window as large as the root is
 *                            on top; prints
 *                              pid=P grab=T eof=T keyboard=G pointer=G top=covered|uncovered
 *                            (times in ms from the start, -1 when it did not happen within MS;
 *                            G is held, free or refused-CODE, and G and the top are none when
 *                            the end did not come), then waits for PROGRAM and prints exit=N.
 *                            Exit 0 when the end came within MS with both grabs refused at that
 *                            moment and the cover on top. The end also means that no child of
 *                            PROGRAM kept the descriptor.
 * A guard's saver:
 *   kill-saver PID SIGNAL LIVE
 *                            sends SIGNAL (a number) to PID, tries both grabs 50 ms later,
 *                            counts LIVE pixels at 100 ms and tries both grabs at 1 s; prints
 *                            what it got; exit 0 when every grab was refused and no LIVE
 *                            pixel showed */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>

#include "rival.h"

struct Command {
  const char* name;
  int words;  /* how many words follow the name; at least that many when negative */
  int (*run)(int argc, char** argv);
  const char* usage;
};

static const struct Command kCommands[] = {
    {"grab", 0, grab_command, ""},
    {"wait-grabbed", 1, wait_grabbed_command, "MS"},
    {"hold", 1, hold_command, "MS"},
    {"grab-loop", 1, grab_loop_command, "MS"},
    {"focus", 2, focus_command, "own|pointer-root|none HOLD_MS"},
    {"top", 0, top_command, ""},
    {"named", 1, named_command, "NAME"},
    {"map-over", 0, map_over_command, ""},
    {"adopt", 1, adopt_command, "WINDOW"},
    {"tamper", 4, tamper_command, "WINDOW unmap|hide|over LIVE MARKER"},
    {"send-structure", 1, send_structure_command, "WINDOW"},
    {"cover-attack", 4, cover_attack_command, "WINDOW HOW LIVE MS"},
    {"cover-properties", 1, cover_properties_command, "WINDOW"},
    {"send-input", 1, send_input_command, "WINDOW"},
    {"send-type", 2, send_type_command, "WINDOW TEXT"},
    {"key-flood", 2, key_flood_command, "COUNT KEYSYM"},
    {"set-root", 1, set_root_command, "RRGGBB"},
    {"screen-saver", 0, screen_saver_command, ""},
    {"dialogs", 1, dialogs_command, "DESKTOP"},
    {"changes", 1, changes_command, "MS"},
    {"own-selections", 2, own_selections_command, "TEXT MS"},
    {"own-selection", 2, own_named_selection_command, "NAME MS"},
    {"ask-selection", 0, ask_selection_command, ""},
    {"window", 4, window_command, "X Y W H"},
    {"sleep-lock", -2, sleep_lock_command, "MS PROGRAM [ARGS...]"},
    {"kill-saver", 3, kill_saver_command, "PID SIGNAL LIVE"},
    {"destroy-loop", 1, destroy_loop_command, "MS"},
    {"steal", 2, steal_command, "unmap|reparent|destroy TRIES"},
    {"grab-churn", 2, grab_churn_command, "MS PATIENCE_MS"},
    {"xi-grab-slaves", 1, xi_grab_slaves_command, "HOLD_MS"},
    {"xi-new-keyboard", 1, xi_new_keyboard_command, "SETTLE_MS"},
    {"draw-root", 2, draw_root_command, "PPM RRGGBB"},
    {"kill-client", 2, kill_client_command, "WINDOW|SELECTION LIVE"},
    {"send-close", 1, send_close_command, "WINDOW"},
    {"kill-client-full", 2, kill_client_full_command, "WINDOW|SELECTION MS"},
};

Display* display;
Window root;
int width, height;
double started_at;

/* Requests on a window that has gone are part of an attack, not a reason to stop. */
static int ignore_error(Display* d, XErrorEvent* error) {
  (void)d;
  (void)error;
  return 0;
}

static const struct Command* find_command(const char* name, int words) {
  for (size_t i = 0; i < sizeof kCommands / sizeof kCommands[0]; ++i) {
    const struct Command* command = &kCommands[i];
    if (strcmp(command->name, name) != 0) continue;
    int fits = command->words >= 0 ? words == command->words : words >= -command->words;
    return fits ? command : NULL;
  }
  return NULL;
}

static int usage(const char* program) {
  fprintf(stderr, "usage:\n");
  for (size_t i = 0; i < sizeof kCommands / sizeof kCommands[0]; ++i) {
    fprintf(stderr, "  %s %s %s\n", program, kCommands[i].name, kCommands[i].usage);
  }
  return 2;
}

int main(int argc, char** argv) {
  started_at = now_ms();
  const struct Command* command = argc >= 2 ? find_command(argv[1], argc - 2) : NULL;
  if (command == NULL) return usage(argv[0]);
  display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "kavrin_rival: cannot open the display\n");
    return 2;
  }
  /* A program that sleep-lock starts gets no way into this connection. */
  fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
  XSetErrorHandler(ignore_error);
  root = DefaultRootWindow(display);
  width = DisplayWidth(display, DefaultScreen(display));
  height = DisplayHeight(display, DefaultScreen(display));
  int status = command->run(argc - 2, argv + 2);
  if (status == 2) fprintf(stderr, "kavrin_rival: bad use of '%s'\n", command->name);
  XCloseDisplay(display);
  return status;
}
