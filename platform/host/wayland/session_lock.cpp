// A lock the compositor granted is never destroyed with a request: destroy would be a protocol
// error and unlock_and_destroy would unlock it. Only the client-side proxy goes, and the
// compositor keeps the session locked once the connection closes.
#include "platform/host/wayland/session_lock.h"

#include <wayland-client.h>

#include "ext-session-lock-v1-client.h"
#include "platform/host/wayland/wayland_globals.h"

namespace host {
namespace {

void onLocked(void* data, ext_session_lock_v1*) {
  static_cast<SessionLock*>(data)->lockedByCompositor();
}

void onFinished(void* data, ext_session_lock_v1*) {
  static_cast<SessionLock*>(data)->finishedByCompositor();
}

constexpr ext_session_lock_v1_listener kLockListener{onLocked, onFinished};

void onLockSurfaceConfigure(void* data, ext_session_lock_surface_v1*, std::uint32_t serial,
                            std::uint32_t width, std::uint32_t height) {
  static_cast<LockSurface*>(data)->configureLock(serial, width, height);
}

constexpr ext_session_lock_surface_v1_listener kLockSurfaceListener{onLockSurfaceConfigure};

}  // namespace

SessionLock::SessionLock(const WaylandGlobals& globals)
    : globals_(globals), lock_(ext_session_lock_manager_v1_lock(globals.lockManager())) {
  ext_session_lock_v1_add_listener(lock_, &kLockListener, this);
}

SessionLock::~SessionLock() {
  if (lock_ == nullptr) return;
  if (state_ == LockState::kLocked || state_ == LockState::kFinished) {
    wl_proxy_destroy(reinterpret_cast<wl_proxy*>(lock_));
  } else {
    ext_session_lock_v1_destroy(lock_);
  }
}

std::unique_ptr<OutputSurface> SessionLock::surfaceFor(wl_output* output,
                                                       std::uint32_t outputName,
                                                       PlaceRect onScreen) {
  if (lock_ == nullptr) return nullptr;
  return std::make_unique<LockSurface>(globals_, lock_, output, outputName, onScreen);
}

void SessionLock::unlock() {
  if (state_ != LockState::kLocked) return;
  ext_session_lock_v1_unlock_and_destroy(lock_);
  lock_ = nullptr;
  state_ = LockState::kUnlocked;
}

void SessionLock::lockedByCompositor() {
  if (state_ == LockState::kAsked) state_ = LockState::kLocked;
}

void SessionLock::finishedByCompositor() {
  state_ = state_ == LockState::kAsked ? LockState::kRefused : LockState::kFinished;
}

LockSurface::LockSurface(const WaylandGlobals& globals, ext_session_lock_v1* lock,
                         wl_output* output, std::uint32_t outputName, PlaceRect onScreen)
    : OutputSurface(globals.compositor(), globals.shm(), outputName, onScreen),
      lockSurface_(ext_session_lock_v1_get_lock_surface(lock, surface(), output)) {
  ext_session_lock_surface_v1_add_listener(lockSurface_, &kLockSurfaceListener, this);
}

LockSurface::~LockSurface() { ext_session_lock_surface_v1_destroy(lockSurface_); }

void LockSurface::configureLock(std::uint32_t serial, std::uint32_t width,
                                std::uint32_t height) {
  ext_session_lock_surface_v1_ack_configure(lockSurface_, serial);
  resize(int(width), int(height));
}

}  // namespace host
