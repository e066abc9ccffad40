// The X error handlers of the process, one pair for every connection of the host's. Errors on
// a connection of the host's own come from races with other clients (a window that went while
// we asked about it) and are answered by the next check; on another library's connection
// (SDL's), errors that name a window of ours that another client may have destroyed are
// expected, and once the screen was covered every error is: another client destroying the
// cover between two of the library's requests makes it fail on resources that went with the
// window, and no error may end a lock. Those are swallowed, each kind said once on standard
// error; every other error goes to the handler that was there before. When the X server goes
// away there is nothing left to cover or draw on: the process ends with a message and exit 1,
// except on a connection that outlives its loss, which another client may cut with XKillClient.
#pragma once

#include <X11/Xlib.h>

namespace host {

// Makes `display` one of the host's own connections; the first one installs the handlers.
void adoptConnection(Display* display);
// After XCloseDisplay; the last one puts back the handlers that were there before.
void releaseConnection(Display* display);
// Errors that name `window` on any connection are expected from now on (the last few windows
// named here are kept).
void expectErrorsAbout(Window window);
// Every error on every connection is swallowed from now until the last connection is
// released: the library frees the cover's resources after the cover let go of it, and those
// requests fail too when another client destroyed the window.
void swallowEveryError();

// The handler's answer to one error, without a display: true when it is swallowed. Each kind
// (error code and request) swallowed is said on standard error the first time only.
bool swallowError(Display* display, const XErrorEvent& error);
// The loss of `display`, one of the host's own, does not end the process: it is noted, every
// later call on it returns at once, and its owner connects again.
void outliveLoss(Display* display);
bool connectionLost(Display* display);

}  // namespace host
