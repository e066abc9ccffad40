// The number is read strictly (digits only), and only a descriptor that is open is taken:
// a stale or mistyped variable must not make the host close a descriptor of its own later.
#include "platform/host/sdl/sleep_delay_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace host {

SleepDelayLock SleepDelayLock::fromEnvironment() {
  const char* value = std::getenv("XSS_SLEEP_LOCK_FD");
  if (value == nullptr) return SleepDelayLock(-1);
  const std::string_view text(value);
  int fd = 0;
  bool valid = !text.empty() && text.size() <= 9;
  for (char c : text) {
    valid = valid && c >= '0' && c <= '9';
    if (valid) fd = fd * 10 + (c - '0');
  }
  unsetenv("XSS_SLEEP_LOCK_FD");
  if (!valid || fd <= STDERR_FILENO) return SleepDelayLock(-1);
  const int flags = fcntl(fd, F_GETFD);
  if (flags == -1) return SleepDelayLock(-1);
  fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  return SleepDelayLock(fd);
}

SleepDelayLock& SleepDelayLock::operator=(SleepDelayLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void SleepDelayLock::release() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

}  // namespace host
