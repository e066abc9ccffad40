// Copies of one program on one Wayland compositor, which has no selection to own: a file in
// the user's runtime folder, named after the program and the compositor's socket, that the
// copy covering the screen holds an flock on. A crashed copy's lock goes with its process.
// A faked file only keeps a saver from showing, which is why the screen lock never rests on
// it.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The file's path: `runtimeFolder`/`program`-`display`.lock, any slash of an absolute socket
// path in `display` made an underscore; empty when either name is empty.
std::string instanceLockPath(std::string_view runtimeFolder, std::string_view program,
                             std::string_view display);

class InstanceLockFile {
 public:
  InstanceLockFile() = default;
  ~InstanceLockFile() { release(); }
  InstanceLockFile(const InstanceLockFile&) = delete;
  InstanceLockFile& operator=(const InstanceLockFile&) = delete;

  // True when this copy holds the lock on `path` now (taken, or held already); false when
  // another holds it. A file that cannot be opened counts as taken: every copy then covers.
  bool take(const std::string& path);
  // Whether the last take found the file held by another copy.
  bool heldElsewhere() const { return heldElsewhere_; }
  void release();

 private:
  int fd_ = -1;
  bool heldElsewhere_ = false;
};

}  // namespace host
