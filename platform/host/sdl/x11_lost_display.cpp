// Only async-signal-safe calls: Xlib may call it from deep inside a request.
#include "platform/host/sdl/x11_lost_display.h"

#include <unistd.h>

namespace host {

int exitOnLostDisplay(Display*) {
  static const char kMessage[] = "kavrin: the X display connection was lost; exiting\n";
  ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  (void)written;
  _exit(1);
}

}  // namespace host
