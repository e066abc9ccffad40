// The lock is an flock on an open file description, so that a second copy in the same
// process (a test) is told apart too; the file itself is left in place.
#include "platform/host/wayland/instance_lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace host {

std::string instanceLockPath(std::string_view runtimeFolder, std::string_view program,
                             std::string_view display) {
  if (runtimeFolder.empty() || program.empty() || display.empty()) return {};
  std::string socket(display);
  std::replace(socket.begin(), socket.end(), '/', '_');
  std::string path(runtimeFolder);
  path += '/';
  path += program;
  path += '-';
  path += socket;
  path += ".lock";
  return path;
}

bool InstanceLockFile::take(const std::string& path) {
  heldElsewhere_ = false;
  if (fd_ >= 0) return true;
  if (path.empty()) return true;
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    heldElsewhere_ = errno == EWOULDBLOCK;
    close(fd);
    return !heldElsewhere_;
  }
  fd_ = fd;
  return true;
}

void InstanceLockFile::release() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

}  // namespace host
