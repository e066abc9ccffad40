// The handlers keep a short list of the host's connections and windows, and of the kinds of
// error said already. The lost-display handler makes only async-signal-safe calls: Xlib may
// call it from deep inside a request.
#include "platform/host/x11/x11_errors.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace host {
namespace {

// A cover reopened after another client destroyed it, and the one before: a few suffice.
constexpr std::size_t kExpectedWindows = 4;
// Kinds said on standard error; later kinds are swallowed without a word.
constexpr std::size_t kKindsSaid = 32;

struct Kind {
  unsigned char code;
  unsigned char request;
  unsigned char minor;
  bool operator==(const Kind&) const = default;
};

struct Handlers {
  std::vector<Display*> connections;
  std::vector<Display*> outliving;
  std::vector<Display*> lost;
  std::array<Window, kExpectedWindows> expected{};
  std::size_t nextExpected = 0;
  std::vector<Kind> said;
  bool covered = false;
  XErrorHandler previous = nullptr;
  XIOErrorHandler previousIo = nullptr;
};

Handlers& handlers() {
  static Handlers state;
  return state;
}

bool expected(const Handlers& state, Display* display, const XErrorEvent& error) {
  if (state.covered) return true;
  if (std::find(state.connections.begin(), state.connections.end(), display) !=
      state.connections.end()) {
    return true;
  }
  return error.resourceid != None &&
         std::find(state.expected.begin(), state.expected.end(), error.resourceid) !=
             state.expected.end();
}

void sayOnce(Handlers& state, const XErrorEvent& error) {
  const Kind kind{error.error_code, error.request_code, error.minor_code};
  if (state.said.size() >= kKindsSaid ||
      std::find(state.said.begin(), state.said.end(), kind) != state.said.end()) {
    return;
  }
  state.said.push_back(kind);
  std::fprintf(stderr, "kavrin: X error %d of request %d.%d ignored (reported once)\n",
               error.error_code, error.request_code, error.minor_code);
}

int onError(Display* display, XErrorEvent* error) {
  if (swallowError(display, *error)) return 0;
  const Handlers& state = handlers();
  return state.previous != nullptr ? state.previous(display, error) : 0;
}

bool listed(const std::vector<Display*>& list, Display* display) {
  return std::find(list.begin(), list.end(), display) != list.end();
}

int exitOnLostDisplay(Display* display) {
  // Xlib goes on to the connection's own exit handler, which notes the loss.
  if (listed(handlers().outliving, display)) return 0;
  static const char kMessage[] = "kavrin: the X display connection was lost; exiting\n";
  ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  (void)written;
  _exit(1);
}

void noteLoss(Display* display, void*) {
  Handlers& state = handlers();
  if (!listed(state.lost, display)) state.lost.push_back(display);
}

}  // namespace

bool swallowError(Display* display, const XErrorEvent& error) {
  Handlers& state = handlers();
  if (!expected(state, display, error)) return false;
  sayOnce(state, error);
  return true;
}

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
  std::erase(state.outliving, display);
  std::erase(state.lost, display);
  if (!state.connections.empty()) return;
  XSetErrorHandler(state.previous);
  XSetIOErrorHandler(state.previousIo);
  state.expected.fill(None);
  state.said.clear();
  state.covered = false;
}

void expectErrorsAbout(Window window) {
  Handlers& state = handlers();
  state.expected[state.nextExpected] = window;
  state.nextExpected = (state.nextExpected + 1) % kExpectedWindows;
}

void swallowEveryError() { handlers().covered = true; }
void outliveLoss(Display* display) {
  handlers().outliving.push_back(display);
  XSetIOErrorExitHandler(display, noteLoss, nullptr);
}

bool connectionLost(Display* display) { return listed(handlers().lost, display); }

}  // namespace host
