// The handlers keep a short list of the host's connections and windows. The lost-display
// handler makes only async-signal-safe calls: Xlib may call it from deep inside a request.
#include "platform/host/x11/x11_errors.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <vector>

namespace host {
namespace {

// A cover reopened after another client destroyed it, and the one before: a few suffice.
constexpr std::size_t kExpectedWindows = 4;

struct Handlers {
  std::vector<Display*> connections;
  std::array<Window, kExpectedWindows> expected{};
  std::size_t nextExpected = 0;
  XErrorHandler previous = nullptr;
  XIOErrorHandler previousIo = nullptr;
};

Handlers& handlers() {
  static Handlers state;
  return state;
}

int onError(Display* display, XErrorEvent* error) {
  const Handlers& state = handlers();
  if (std::find(state.connections.begin(), state.connections.end(), display) !=
      state.connections.end()) {
    return 0;
  }
  if (error->resourceid != None &&
      std::find(state.expected.begin(), state.expected.end(), error->resourceid) !=
          state.expected.end()) {
    return 0;
  }
  return state.previous != nullptr ? state.previous(display, error) : 0;
}

int exitOnLostDisplay(Display*) {
  static const char kMessage[] = "kavrin: the X display connection was lost; exiting\n";
  ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  (void)written;
  _exit(1);
}

}  // namespace

void adoptConnection(Display* display) {
  Handlers& state = handlers();
  if (state.connections.empty()) {
    state.previous = XSetErrorHandler(onError);
    state.previousIo = XSetIOErrorHandler(exitOnLostDisplay);
  }
  state.connections.push_back(display);
}

void releaseConnection(Display* display) {
  Handlers& state = handlers();
  const auto at = std::find(state.connections.begin(), state.connections.end(), display);
  if (at == state.connections.end()) return;
  state.connections.erase(at);
  if (!state.connections.empty()) return;
  XSetErrorHandler(state.previous);
  XSetIOErrorHandler(state.previousIo);
  state.expected.fill(None);
}

void expectErrorsAbout(Window window) {
  Handlers& state = handlers();
  state.expected[state.nextExpected] = window;
  state.nextExpected = (state.nextExpected + 1) % kExpectedWindows;
}

}  // namespace host
