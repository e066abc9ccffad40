// Rows are copied from the layer's screen as they are (both are 0x00RRGGBB); what lies outside
// the screen (an output added after the screen's size was fixed) is black.
#include "platform/host/wayland/output_surface.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace host {
namespace {

// Keeps one output's surface in step with the screen: resize makes the buffers and their
// bookkeeping, changed and moveOnScreen add to what the buffers owe, and draw settles one buffer's
// debt and commits it. While frame_ is set, draw does nothing, so changes add up until the
// compositor's callback reaches frameDone; frameDone draws nothing itself, and the next draw call
// sends what gathered. An empty turns_ means there are no usable buffers, and then both changed
// and draw return at once.
void onFrameDone(void* data, wl_callback*, std::uint32_t) {
  static_cast<OutputSurface*>(data)->frameDone();
}

constexpr wl_callback_listener kFrameListener{onFrameDone};

}  // namespace

OutputSurface::OutputSurface(wl_compositor* compositor, wl_shm* shm, std::uint32_t outputName,
                             PlaceRect onScreen)
    : shm_(shm),
      surface_(wl_compositor_create_surface(compositor)),
      outputName_(outputName),
      onScreen_(onScreen) {}

OutputSurface::~OutputSurface() {
  // A callback still awaited has this object as its data, so it must not outlive it.
  if (frame_ != nullptr) wl_callback_destroy(frame_);
  for (std::unique_ptr<ShmBuffer>& buffer : buffers_) buffer.reset();
  wl_surface_destroy(surface_);
}

void OutputSurface::resize(int width, int height) {
  // A configure that repeats the size keeps the buffers and what they owe.
  if (turns_ && buffers_[0]->width() == width && buffers_[0]->height() == height) return;
  // Emptied before the buffers are replaced, so a failed create leaves the surface idle and the
  // next resize tries again, even at the same size.
  turns_.reset();
  for (int i = 0; i < BufferTurns::kBuffers; ++i) {
    buffers_[i] = ShmBuffer::create(shm_, width, height, WL_SHM_FORMAT_XRGB8888);
    // Without buffers the surface shows nothing of ours: a lock's output keeps the
    // compositor's own colour.
    if (!buffers_[i]) return;
    buffers_[i]->onRelease([this, i] {
      if (turns_) turns_->released(i);
    });
  }
  onScreen_.width = width;
  onScreen_.height = height;
  turns_.emplace(width, height);
}

void OutputSurface::moveOnScreen(int x, int y) {
  onScreen_.x = x;
  onScreen_.y = y;
  if (turns_) turns_->changed(DamageRect{0, 0, onScreen_.width, onScreen_.height});
}

void OutputSurface::changed(std::span<const RECT> rectangles) {
  if (!turns_) return;
  for (const RECT& r : rectangles) {
    // Into the output's own coordinates, cut to its edges: with the output at x 1920 and 1280
    // wide, a change from 1900 to 2000 becomes 0 to 80. One that misses the output ends with left
    // >= right and is dropped.
    const int left = std::max(int(r.left) - onScreen_.x, 0);
    const int top = std::max(int(r.top) - onScreen_.y, 0);
    const int right = std::min(int(r.right) - onScreen_.x, onScreen_.width);
    const int bottom = std::min(int(r.bottom) - onScreen_.y, onScreen_.height);
    if (left < right && top < bottom) turns_->changed(DamageRect{left, top, right, bottom});
  }
}

void OutputSurface::draw(const Surface* screen) {
  if (!turns_ || frame_ != nullptr || !turns_->behind()) return;
  const std::optional<int> free = turns_->freeBuffer();
  if (!free) return;
  ShmBuffer& buffer = *buffers_[*free];
  // This clears the buffer's debt, so the whole list has to be copied and reported as damage
  // below.
  const std::vector<DamageRect> owed = turns_->attach(*free);
  for (const DamageRect& rect : owed) copyFromScreen(screen, buffer, rect);
  wl_surface_attach(surface_, buffer.buffer(), 0, 0);
  // At a buffer scale of 1 both kinds of damage name the same pixels; older compositors know
  // only the surface's.
  const bool inBuffer = wl_surface_get_version(surface_) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION;
  for (const DamageRect& rect : owed) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (inBuffer) {
      wl_surface_damage_buffer(surface_, rect.left, rect.top, width, height);
    } else {
      wl_surface_damage(surface_, rect.left, rect.top, width, height);
    }
  }
  // The frame request is part of the surface's pending state, so it has to come before the commit.
  frame_ = wl_surface_frame(surface_);
  wl_callback_add_listener(frame_, &kFrameListener, this);
  wl_surface_commit(surface_);
}

void OutputSurface::frameDone() {
  wl_callback_destroy(frame_);
  frame_ = nullptr;
}

void OutputSurface::copyFromScreen(const Surface* screen, ShmBuffer& buffer,
                                   const DamageRect& rect) const {
  const int width = rect.right - rect.left;
  for (int y = rect.top; y < rect.bottom; ++y) {
    std::uint32_t* out = buffer.row(y) + rect.left;
    // Black first, so rows and columns that the screen does not reach need no further work.
    std::fill(out, out + width, 0u);
    const int screenY = onScreen_.y + y;
    if (screen == nullptr || screen->format() != PixelFormat::kXrgb32 || screenY < 0 ||
        screenY >= screen->height()) {
      continue;
    }
    // With the output at x -100 and a rect from 0 to 300, screen columns 0 to 200 are copied,
    // starting 100 pixels into the row.
    const int from = std::max(onScreen_.x + rect.left, 0);
    const int to = std::min(onScreen_.x + rect.right, screen->width());
    if (from >= to) continue;
    std::memcpy(out + (from - onScreen_.x - rect.left), screen->row32(screenY) + from,
                std::size_t(to - from) * 4);
  }
}

}  // namespace host
