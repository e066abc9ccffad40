// Each global is bound at the lowest version that has what the host uses, capped by what the
// compositor offers. One seat is enough: a screen saver ends at any seat's input, and the
// first seat is the one every compositor of a single user's session offers.
#include "platform/host/wayland/wayland_globals.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ext-session-lock-v1-client.h"
#include "platform/host/wayland/layer_shell_protocol.h"
#include "wlr-screencopy-unstable-v1-client.h"
#include "xdg-output-unstable-v1-client.h"

namespace host {
namespace {

void onGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface,
              std::uint32_t version) {
  static_cast<WaylandGlobals*>(data)->announce(name, interface, version);
}

void onGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
  static_cast<WaylandGlobals*>(data)->forget(name);
}

constexpr wl_registry_listener kRegistryListener{onGlobal, onGlobalRemove};

void onSeatCapabilities(void* data, wl_seat*, std::uint32_t capabilities) {
  static_cast<WaylandGlobals*>(data)->seatHasCapabilities(capabilities);
}

void onSeatName(void*, wl_seat*, const char*) {}

constexpr wl_seat_listener kSeatListener{onSeatCapabilities, onSeatName};

template <typename T>
T* bind(wl_registry* registry, std::uint32_t name, const wl_interface* interface,
        std::uint32_t offered, std::uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

}  // namespace

std::unique_ptr<WaylandGlobals> WaylandGlobals::connect() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return nullptr;
  std::unique_ptr<WaylandGlobals> globals(new WaylandGlobals(display));
  if (wl_display_roundtrip(display) < 0 || globals->compositor_ == nullptr ||
      globals->shm_ == nullptr) {
    return nullptr;
  }
  return globals;
}

WaylandGlobals::WaylandGlobals(wl_display* display) : display_(display) {
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
}

WaylandGlobals::~WaylandGlobals() {
  for (const Announced& waiting : waitingOutputs_) wl_output_destroy(waiting.output);
  if (screencopyManager_ != nullptr) zwlr_screencopy_manager_v1_destroy(screencopyManager_);
  if (xdgOutputManager_ != nullptr) zxdg_output_manager_v1_destroy(xdgOutputManager_);
  if (lockManager_ != nullptr) ext_session_lock_manager_v1_destroy(lockManager_);
  if (layerShell_ != nullptr) zwlr_layer_shell_v1_destroy(layerShell_);
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
  wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

void WaylandGlobals::setHooks(GlobalHooks hooks) {
  hooks_ = std::move(hooks);
  std::vector<Announced> waiting = std::move(waitingOutputs_);
  waitingOutputs_.clear();
  for (const Announced& output : waiting) {
    if (hooks_.outputAdded) {
      hooks_.outputAdded(output.name, output.output);
    } else {
      wl_output_destroy(output.output);
    }
  }
  if (seatCapabilities_ != 0 && hooks_.seatCapabilities) {
    hooks_.seatCapabilities(seatCapabilities_);
  }
}

void WaylandGlobals::announce(std::uint32_t name, const char* interface, std::uint32_t version) {
  const auto is = [interface](const wl_interface& wanted) {
    return std::strcmp(interface, wanted.name) == 0;
  };
  if (is(wl_compositor_interface) && compositor_ == nullptr) {
    // 4: damage in buffer coordinates.
    compositor_ = bind<wl_compositor>(registry_, name, &wl_compositor_interface, version, 4);
  } else if (is(wl_shm_interface) && shm_ == nullptr) {
    shm_ = bind<wl_shm>(registry_, name, &wl_shm_interface, version, 1);
  } else if (is(wl_seat_interface) && seat_ == nullptr) {
    // 5: the keyboard and pointer can be released.
    seat_ = bind<wl_seat>(registry_, name, &wl_seat_interface, version, 5);
    wl_seat_add_listener(seat_, &kSeatListener, this);
  } else if (is(wl_output_interface)) {
    // 3: done, scale and release.
    auto* output = bind<wl_output>(registry_, name, &wl_output_interface, version, 3);
    if (hooks_.outputAdded) {
      hooks_.outputAdded(name, output);
    } else {
      waitingOutputs_.push_back(Announced{name, output});
    }
  } else if (is(zwlr_layer_shell_v1_interface) && layerShell_ == nullptr) {
    layerShell_ =
        bind<zwlr_layer_shell_v1>(registry_, name, &zwlr_layer_shell_v1_interface, version, 1);
  } else if (is(ext_session_lock_manager_v1_interface) && lockManager_ == nullptr) {
    lockManager_ = bind<ext_session_lock_manager_v1>(
        registry_, name, &ext_session_lock_manager_v1_interface, version, 1);
  } else if (is(zxdg_output_manager_v1_interface) && xdgOutputManager_ == nullptr) {
    // 2: xdg_output's own done event.
    xdgOutputManager_ = bind<zxdg_output_manager_v1>(
        registry_, name, &zxdg_output_manager_v1_interface, version, 2);
  } else if (is(zwlr_screencopy_manager_v1_interface) && screencopyManager_ == nullptr) {
    screencopyManager_ = bind<zwlr_screencopy_manager_v1>(
        registry_, name, &zwlr_screencopy_manager_v1_interface, version, 1);
  }
}

void WaylandGlobals::forget(std::uint32_t name) {
  for (auto it = waitingOutputs_.begin(); it != waitingOutputs_.end(); ++it) {
    if (it->name == name) {
      wl_output_destroy(it->output);
      waitingOutputs_.erase(it);
      return;
    }
  }
  if (hooks_.globalRemoved) hooks_.globalRemoved(name);
}

void WaylandGlobals::seatHasCapabilities(std::uint32_t capabilities) {
  seatCapabilities_ = capabilities;
  if (hooks_.seatCapabilities) hooks_.seatCapabilities(capabilities);
}

}  // namespace host
