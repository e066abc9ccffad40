// SIGTERM and SIGINT as a request to end: the handlers only note the request and wake a pipe
// that the host's wait watches, so the program leaves through its normal teardown.
#pragma once

namespace host {

// The handlers while it lives, installed by `main` before the display is opened (one at a
// time); the destructor puts back the handlers that were there before.
class TerminationSignals {
 public:
  // With `userSignalEnds` SIGUSR1 is a request to end as well, as the daemons that host a
  // saver send it.
  explicit TerminationSignals(bool userSignalEnds);
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // The pipe's reading end, for the host's wait; -1 when no pipe could be made (a request is
  // then seen at the next wait's end).
  int fd() const;
};

// True once for every request made since the last call that returned true, which empties
// the pipe: each request is reported once, and later waits are not woken by an old one.
bool takeTerminationRequest();

}  // namespace host
