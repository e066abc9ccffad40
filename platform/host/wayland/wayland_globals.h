// The connection to the compositor and the globals the host binds from its registry: the
// compositor, shared memory, the seat, the layer shell, the session-lock manager, xdg-output
// and screencopy where offered. Outputs and the seat's devices come and go, so they are handed
// on as they appear (wayland_outputs.h, wayland_keyboard.h, wayland_pointer.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct wl_display;
struct wl_registry;
struct wl_compositor;
struct wl_shm;
struct wl_seat;
struct wl_output;
struct zwlr_layer_shell_v1;
struct ext_session_lock_manager_v1;
struct zxdg_output_manager_v1;
struct zwlr_screencopy_manager_v1;

namespace host {

struct GlobalHooks {
  std::function<void(std::uint32_t name, wl_output* output)> outputAdded;
  std::function<void(std::uint32_t name)> globalRemoved;
  std::function<void(std::uint32_t capabilities)> seatCapabilities;
};

class WaylandGlobals {
 public:
  // Connects to the compositor in WAYLAND_DISPLAY and reads its globals; null when it does not
  // answer or lacks the compositor or shared memory, which every surface needs.
  static std::unique_ptr<WaylandGlobals> connect();
  ~WaylandGlobals();
  WaylandGlobals(const WaylandGlobals&) = delete;
  WaylandGlobals& operator=(const WaylandGlobals&) = delete;

  // Where outputs and the seat's capabilities go from now on; those seen already are handed
  // over at once.
  void setHooks(GlobalHooks hooks);

  wl_display* display() const { return display_; }
  wl_compositor* compositor() const { return compositor_; }
  wl_shm* shm() const { return shm_; }
  wl_seat* seat() const { return seat_; }
  zwlr_layer_shell_v1* layerShell() const { return layerShell_; }
  ext_session_lock_manager_v1* lockManager() const { return lockManager_; }
  zxdg_output_manager_v1* xdgOutputManager() const { return xdgOutputManager_; }
  zwlr_screencopy_manager_v1* screencopyManager() const { return screencopyManager_; }

  // Called by the registry's listener.
  void announce(std::uint32_t name, const char* interface, std::uint32_t version);
  void forget(std::uint32_t name);
  void seatHasCapabilities(std::uint32_t capabilities);

 private:
  explicit WaylandGlobals(wl_display* display);

  struct Announced {
    std::uint32_t name;
    wl_output* output;
  };

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwlr_layer_shell_v1* layerShell_ = nullptr;
  ext_session_lock_manager_v1* lockManager_ = nullptr;
  zxdg_output_manager_v1* xdgOutputManager_ = nullptr;
  zwlr_screencopy_manager_v1* screencopyManager_ = nullptr;
  std::uint32_t seatCapabilities_ = 0;
  // Outputs bound before the hooks were set.
  std::vector<Announced> waitingOutputs_;
  GlobalHooks hooks_;
};

}  // namespace host
