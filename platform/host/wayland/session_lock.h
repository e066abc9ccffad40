// The session lock of ext-session-lock-v1: once the compositor says locked, the session stays
// locked, its outputs covered and its input kept from every client, until this client unlocks
// it, whatever becomes of the client: a crash leaves it locked, and a new lock client may take
// the abandoned lock over. One lock surface per output, each covering it. Whether to unlock is
// the host's to decide; this only does it when told.
#pragma once

#include <cstdint>

#include "platform/host/wayland/output_surface.h"

struct wl_output;
struct ext_session_lock_v1;
struct ext_session_lock_surface_v1;

namespace host {

class WaylandGlobals;

enum class LockState : std::uint8_t {
  kAsked,     // no answer yet
  kLocked,    // the session is locked, and this client holds it
  kRefused,   // refused at once: another locker holds the session
  kFinished,  // the compositor ended a lock it had granted
  kUnlocked,  // this client unlocked it
};

class SessionLock {
 public:
  // Asks the compositor to lock the session.
  explicit SessionLock(const WaylandGlobals& globals);
  // A lock that was granted and not unlocked is left to the compositor as it is: still locked.
  ~SessionLock();
  SessionLock(const SessionLock&) = delete;
  SessionLock& operator=(const SessionLock&) = delete;

  LockState state() const { return state_; }
  // The lock surface for one output, owned by the caller; asked for before or after the
  // answer, for every output there is and every one added; null once unlocked.
  std::unique_ptr<OutputSurface> surfaceFor(wl_output* output, std::uint32_t outputName,
                                            PlaceRect onScreen);
  // Unlocks the session; only from kLocked. The caller's roundtrip makes sure the compositor
  // has it before the process ends.
  void unlock();

  // Called by the listeners.
  void lockedByCompositor();
  void finishedByCompositor();

 private:
  const WaylandGlobals& globals_;
  ext_session_lock_v1* lock_;
  LockState state_ = LockState::kAsked;
};

class LockSurface : public OutputSurface {
 public:
  LockSurface(const WaylandGlobals& globals, ext_session_lock_v1* lock, wl_output* output,
              std::uint32_t outputName, PlaceRect onScreen);
  ~LockSurface() override;

  // Called by the listeners.
  void configureLock(std::uint32_t serial, std::uint32_t width, std::uint32_t height);

 private:
  ext_session_lock_surface_v1* lockSurface_;
};

}  // namespace host
