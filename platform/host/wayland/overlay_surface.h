// The idle overlay on one output: a layer-shell surface on the overlay layer, anchored to all
// four edges with no exclusive zone, taking the keyboard exclusively. It is no lock: the
// compositor drops it with our process, and another client may cover it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/host/wayland/output_surface.h"

struct wl_output;
struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;

namespace host {

class WaylandGlobals;

class OverlaySurface : public OutputSurface {
 public:
  OverlaySurface(const WaylandGlobals& globals, wl_output* output, std::uint32_t outputName,
                 PlaceRect onScreen);
  ~OverlaySurface() override;

  // True once the compositor closed it (the output went, or it chose to).
  bool closed() const override { return closed_; }

  // Called by the listeners.
  void configureOverlay(std::uint32_t serial, std::uint32_t width, std::uint32_t height);
  void closedByCompositor() { closed_ = true; }

 private:
  zwlr_layer_surface_v1* layer_;
  bool closed_ = false;
};

}  // namespace host
