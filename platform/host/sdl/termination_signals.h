// SIGTERM and SIGINT as a request to end: the handlers only note the request and wake a pipe
// that the host's wait watches, so the program leaves through its normal teardown.
#pragma once

namespace host {

// Installs the handlers (once per process) and returns the pipe's reading end; -1 when no
// pipe could be made (the request is then seen at the next wait's end). With `userSignalEnds`
// SIGUSR1 is a request to end as well, as the daemons that host a saver send it.
int installTerminationSignals(bool userSignalEnds);
// Puts back the handlers that were there before.
void removeTerminationSignals();
// True once for every request made since the last call that returned true, which empties
// the pipe: each request is reported once, and later waits are not woken by an old one.
bool takeTerminationRequest();

}  // namespace host
