// What the kernel services hold alive, for tests that prove a run leaks nothing, and the reset
// that takes them back to program-start state (no module registered, nothing loaded or
// allocated). Profile files live on disk and are not part of it.
#pragma once

#include <cstddef>

namespace kernel {

struct LiveObjects {
  std::size_t loadedResources = 0;
  std::size_t lockedResources = 0;
  std::size_t localBlocks = 0;
  std::size_t procInstances = 0;
  friend bool operator==(const LiveObjects&, const LiveObjects&) = default;
};

LiveObjects liveObjects();
void reset();

}  // namespace kernel
