// The sleep-delay descriptor that an idle daemon hands its locker (xss-lock -l, in
// XSS_SLEEP_LOCK_FD): the system waits for it to close before it suspends, so the screen is
// locked when the machine wakes. The host closes it once the cover is up and grabbed; no
// child the program starts inherits it.
#pragma once

namespace host {

class SleepDelayLock {
 public:
  // Takes the descriptor named in the environment, if it is an open one above 2, and removes
  // the variable so that nothing started later believes it still holds it. Called first
  // thing in the process: once anything else has opened a descriptor, a stale number could
  // name that one.
  static SleepDelayLock fromEnvironment();
  SleepDelayLock() = default;
  ~SleepDelayLock() { release(); }
  SleepDelayLock(SleepDelayLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  SleepDelayLock& operator=(SleepDelayLock&& other) noexcept;
  SleepDelayLock(const SleepDelayLock&) = delete;
  SleepDelayLock& operator=(const SleepDelayLock&) = delete;

  // Closes it; later calls do nothing.
  void release();

 private:
  explicit SleepDelayLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace host
