// A saver that the guard runs: this same executable started again with the hidden argument
// `--guarded-by SOCKET PICTURE WINDOW`, holding the other end of a fresh socket pair and the
// desktop's picture as descriptors of its own, and nothing else of the guard's.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace guard {

struct SaverProcess {
  pid_t pid = -1;
  int socket = -1;  // the guard's end
};

// Starts it; nullopt when no socket pair or process could be made.
std::optional<SaverProcess> startSaver(int pictureFd, std::uint32_t window,
                                       std::optional<int> scale);

// Kills it for good (SIGKILL: a stopped or hung saver ends too), waits for it and closes the
// guard's end.
void endSaver(SaverProcess& saver);

// True once it has ended; it is then reaped, and its pid forgotten.
bool saverEnded(SaverProcess& saver);

}  // namespace guard
