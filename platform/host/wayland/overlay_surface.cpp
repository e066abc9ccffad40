// The first commit carries no buffer, as the layer shell asks; the size comes with the
// configure that answers it, and the output's own size is what an all-edges anchor gives.
#include "platform/host/wayland/overlay_surface.h"

#include <wayland-client.h>

#include "platform/host/wayland/wayland_globals.h"
#include "platform/host/wayland/layer_shell_protocol.h"

namespace host {
namespace {

void onConfigure(void* data, zwlr_layer_surface_v1*, std::uint32_t serial, std::uint32_t width,
                 std::uint32_t height) {
  static_cast<OverlaySurface*>(data)->configureOverlay(serial, width, height);
}

void onClosed(void* data, zwlr_layer_surface_v1*) {
  static_cast<OverlaySurface*>(data)->closedByCompositor();
}

constexpr zwlr_layer_surface_v1_listener kLayerListener{onConfigure, onClosed};

constexpr std::uint32_t kAllEdges =
    ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
    ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;

}  // namespace

OverlaySurface::OverlaySurface(const WaylandGlobals& globals, wl_output* output,
                               std::uint32_t outputName, PlaceRect onScreen)
    : OutputSurface(globals.compositor(), globals.shm(), outputName, onScreen) {
  layer_ = zwlr_layer_shell_v1_get_layer_surface(
      globals.layerShell(), surface(), output, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "kavrin");
  zwlr_layer_surface_v1_add_listener(layer_, &kLayerListener, this);
  zwlr_layer_surface_v1_set_anchor(layer_, kAllEdges);
  zwlr_layer_surface_v1_set_size(layer_, 0, 0);
  zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
  // 1: exclusive, in every version of the protocol.
  zwlr_layer_surface_v1_set_keyboard_interactivity(layer_, 1);
  wl_surface_commit(surface());
}

OverlaySurface::~OverlaySurface() { zwlr_layer_surface_v1_destroy(layer_); }

void OverlaySurface::configureOverlay(std::uint32_t serial, std::uint32_t width,
                                      std::uint32_t height) {
  zwlr_layer_surface_v1_ack_configure(layer_, serial);
  const int w = width > 0 ? int(width) : onScreen().width;
  const int h = height > 0 ? int(height) : onScreen().height;
  resize(w, h);
}

}  // namespace host
