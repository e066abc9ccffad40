/* What the rival's subcommands share: the one connection to the server, the root and its
 * size, the clock, and the grab tries, window lookups and event counts that several attacks make. */
#pragma once

#include <X11/Xlib.h>

extern Display* display;
extern Window root;
extern int width, height;
/* When the program started (now_ms), before the display opened. */
extern double started_at;

double now_ms(void);
void pause_ms(long ms);

/* The server's answer to a grab, as the scripts read it: grabbed, already-grabbed, ... */
const char* grab_name(int result);
/* One try at the keyboard or the pointer grab on WINDOW; a grab that was taken is let go. */
int try_keyboard(Window window);
int try_pointer(Window window);
/* The topmost viewable window on the screen with its attributes, or None: the innermost top
 * window of the composite overlay when it holds one, else the topmost child of the root. */
Window topmost(XWindowAttributes* attributes);
/* How many pixels of the screen have the colour (RRGGBB); -1 when the screen cannot be read. */
long count_colour(unsigned long colour);
/* An override-redirect window of one colour at the root's top left, not yet mapped. */
Window plain_window(unsigned long colour, int w, int h);
/* The events that come for MS milliseconds, taken as they come; how many of them COUNTED
 * says are to be counted. */
int count_events(long ms, int (*counted)(const XEvent* event));

/* The subcommands, each given the words after its name; the exit status is their result. */
int grab_command(int argc, char** argv);
int kill_saver_command(int argc, char** argv);
int kill_client_command(int argc, char** argv);
int send_close_command(int argc, char** argv);
int kill_client_full_command(int argc, char** argv);
int wait_grabbed_command(int argc, char** argv);
int hold_command(int argc, char** argv);
int grab_loop_command(int argc, char** argv);
int focus_command(int argc, char** argv);
int top_command(int argc, char** argv);
int named_command(int argc, char** argv);
int map_over_command(int argc, char** argv);
int adopt_command(int argc, char** argv);
int tamper_command(int argc, char** argv);
int send_structure_command(int argc, char** argv);
int cover_attack_command(int argc, char** argv);
int cover_properties_command(int argc, char** argv);
int send_input_command(int argc, char** argv);
int send_type_command(int argc, char** argv);
int key_flood_command(int argc, char** argv);
int set_root_command(int argc, char** argv);
int screen_saver_command(int argc, char** argv);
int dialogs_command(int argc, char** argv);
int changes_command(int argc, char** argv);
int own_selections_command(int argc, char** argv);
int own_named_selection_command(int argc, char** argv);
int ask_selection_command(int argc, char** argv);
int window_command(int argc, char** argv);
int sleep_lock_command(int argc, char** argv);
int destroy_loop_command(int argc, char** argv);
int steal_command(int argc, char** argv);
int grab_churn_command(int argc, char** argv);
int xi_grab_slaves_command(int argc, char** argv);
int xi_new_keyboard_command(int argc, char** argv);
int draw_root_command(int argc, char** argv);
