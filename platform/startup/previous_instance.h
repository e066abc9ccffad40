// Telling a second running copy of a program from the first: the first holds a lock file
// while it covers the screen, in $XDG_RUNTIME_DIR, else in the layer's system folder.
#pragma once

#include <string>

namespace platform {

class InstanceLock {
 public:
  // Takes the lock of `name`; held() is false when another copy holds it. A lock that cannot
  // be made at all (no folder) counts as free, so the program still runs.
  explicit InstanceLock(const std::string& name);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  bool anotherCopyRuns() const { return anotherCopy_; }

 private:
  int fd_ = -1;
  bool anotherCopy_ = false;
};

}  // namespace platform
