// The self-pipe for SIGTERM and SIGINT. The handler writes one byte and counts the request,
// nothing else (both are async-signal-safe). The other signals whose default would end the
// process (a closed terminal's SIGHUP, SIGQUIT, SIGPIPE, the user signals) are ignored: with
// password protection the saver is a lock, and only a deliberate SIGTERM or SIGINT ends it.
// Hosted by a daemon, SIGUSR1 ends it too.
#include "platform/host/sdl/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <iterator>

namespace host {
namespace {

volatile sig_atomic_t gRequests = 0;
sig_atomic_t gTaken = 0;
int gPipe[2] = {-1, -1};
struct sigaction gPreviousTerm {};
struct sigaction gPreviousInt {};
struct sigaction gPreviousUser {};
constexpr int kIgnored[] = {SIGHUP, SIGQUIT, SIGPIPE, SIGUSR2};
struct sigaction gPreviousIgnored[std::size(kIgnored)] {};
bool gInstalled = false;

void onSignal(int) {
  gRequests = gRequests + 1;
  if (gPipe[1] >= 0) {
    const char byte = 1;
    ssize_t written = write(gPipe[1], &byte, 1);
    (void)written;
  }
}

}  // namespace

TerminationSignals::TerminationSignals(bool userSignalEnds) {
  if (gInstalled) return;
  if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) gPipe[0] = gPipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &gPreviousTerm);
  sigaction(SIGINT, &action, &gPreviousInt);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGUSR1, userSignalEnds ? &action : &ignore, &gPreviousUser);
  for (std::size_t i = 0; i < std::size(kIgnored); ++i) {
    sigaction(kIgnored[i], &ignore, &gPreviousIgnored[i]);
  }
  gInstalled = true;
}

TerminationSignals::~TerminationSignals() {
  if (!gInstalled) return;
  sigaction(SIGTERM, &gPreviousTerm, nullptr);
  sigaction(SIGINT, &gPreviousInt, nullptr);
  sigaction(SIGUSR1, &gPreviousUser, nullptr);
  for (std::size_t i = 0; i < std::size(kIgnored); ++i) {
    sigaction(kIgnored[i], &gPreviousIgnored[i], nullptr);
  }
  gInstalled = false;
}

int TerminationSignals::fd() const { return gPipe[0]; }

bool takeTerminationRequest() {
  if (gRequests == gTaken) return false;
  gTaken = gRequests;
  char drained[64];
  while (gPipe[0] >= 0 && read(gPipe[0], drained, sizeof drained) > 0) {
  }
  return true;
}

}  // namespace host
