// The surface that covers one output, whatever its role (an overlay of the layer shell or a
// session lock's surface, which own it and say its size): two shm buffers taking turns, each
// brought up to date only where it owes, a frame callback between commits so the host draws at
// the compositor's pace, and the output's place in the layer's screen.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/host/wayland/buffer_turns.h"
#include "platform/host/wayland/screen_box.h"
#include "platform/host/wayland/shm_buffer.h"
#include "platform/pixels/surface.h"
#include "platform/types.h"

struct wl_compositor;
struct wl_shm;
struct wl_surface;
struct wl_callback;

namespace host {

class OutputSurface {
 public:
  OutputSurface(wl_compositor* compositor, wl_shm* shm, std::uint32_t outputName,
                PlaceRect onScreen);
  virtual ~OutputSurface();
  OutputSurface(const OutputSurface&) = delete;
  OutputSurface& operator=(const OutputSurface&) = delete;

  wl_surface* surface() const { return surface_; }
  std::uint32_t outputName() const { return outputName_; }
  // Where the output's surface-local origin is in the layer's screen.
  const PlaceRect& onScreen() const { return onScreen_; }
  // True once the compositor closed the surface's role: the host lets it go.
  virtual bool closed() const { return false; }

  // The screen was made again around the outputs: the output sits at `x`, `y` of it now, and
  // both buffers owe all of it.
  void moveOnScreen(int x, int y);
  // The screen changed in `rectangles` (screen coordinates): both buffers owe their part.
  void changed(std::span<const RECT> rectangles);
  // Draws what shows behind `screen` into a free buffer and commits it, unless a frame is
  // still awaited or both buffers are held. Without a screen (none presented yet) it draws
  // black.
  void draw(const Surface* screen);

  // Called by the listeners.
  void frameDone();

 protected:
  // The role's size for the surface (a configure): new buffers, owing all of it.
  void resize(int width, int height);

 private:
  void copyFromScreen(const Surface* screen, ShmBuffer& buffer, const DamageRect& rect) const;

  wl_shm* shm_;
  wl_surface* surface_;
  std::uint32_t outputName_;
  PlaceRect onScreen_;
  std::unique_ptr<ShmBuffer> buffers_[BufferTurns::kBuffers];
  std::optional<BufferTurns> turns_;
  wl_callback* frame_ = nullptr;
};

}  // namespace host
