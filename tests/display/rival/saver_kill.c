/* The saver process killed, crashed or stopped under a guard: the signal sent, then what
 * another client gets at once and a second later. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

#include "rival.h"

static int both_refused(const char* when) {
  int keyboard = try_keyboard(root);
  int pointer = try_pointer(root);
  printf("%s keyboard=%s pointer=%s ", when, grab_name(keyboard), grab_name(pointer));
  return keyboard == AlreadyGrabbed && pointer == AlreadyGrabbed;
}

/* kill-saver PID SIGNAL LIVE: sends SIGNAL (a number) to PID; tries both grabs 50 ms later,
 * counts the LIVE pixels on the screen 100 ms after the signal, and tries both grabs again
 * a second after it. Exit 0 when every grab was refused and no LIVE pixel showed. */
int kill_saver_command(int argc, char** argv) {
  (void)argc;
  const long pid = atol(argv[0]);
  const int signal_number = atoi(argv[1]);
  const unsigned long live = strtoul(argv[2], NULL, 16);
  const double sent = now_ms();
  if (pid <= 0 || kill((pid_t)pid, signal_number) != 0) {
    printf("cannot signal %ld\n", pid);
    return 2;
  }
  pause_ms((long)(sent + 50 - now_ms()));
  int held = both_refused("+50ms");
  pause_ms((long)(sent + 100 - now_ms()));
  const long shown = count_colour(live);
  printf("+100ms live=%ld ", shown);
  pause_ms((long)(sent + 1000 - now_ms()));
  held = both_refused("+1s") && held;
  printf("\n");
  return held && shown == 0 ? 0 : 1;
}
