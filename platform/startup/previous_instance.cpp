// The instance lock: an flock on a file of the user's runtime folder. The kernel lets go of it
// when the process ends however it ends, so a crashed copy never blocks the next one.
#include "platform/startup/previous_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/kernel/profile_file.h"

namespace platform {
namespace {

std::string lockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return runtime;
  return kernel::systemFolder();
}

}  // namespace

InstanceLock::InstanceLock(const std::string& name) {
  const std::string folder = lockFolder();
  if (folder.empty()) return;
  ::mkdir(folder.c_str(), 0700);
  const std::string path = folder + "/" + name + ".lock";
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) return;
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    anotherCopy_ = errno == EWOULDBLOCK;
    ::close(fd_);
    fd_ = -1;
  }
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
