// One wl_buffer in shared memory (an anonymous memory file), 32-bit xRGB, which is the
// layer's own screen format, so rows are copied as they are. The compositor's release is
// handed to a callback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

struct wl_shm;
struct wl_buffer;

namespace host {

class ShmBuffer {
 public:
  // Null when the memory cannot be had. `format` is a wl_shm format code.
  static std::unique_ptr<ShmBuffer> create(wl_shm* shm, int width, int height,
                                           std::uint32_t format);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  wl_buffer* buffer() const { return buffer_; }
  int width() const { return width_; }
  int height() const { return height_; }
  std::size_t stride() const { return stride_; }
  std::uint32_t* row(int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels_) + y * stride_);
  }
  const std::uint32_t* row(int y) const {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels_) +
                                                  y * stride_);
  }

  void onRelease(std::function<void()> released) { released_ = std::move(released); }
  void releasedByCompositor() {
    if (released_) released_();
  }

 private:
  ShmBuffer(wl_buffer* buffer, void* pixels, std::size_t size, int width, int height,
            std::size_t stride);

  wl_buffer* buffer_;
  void* pixels_;
  std::size_t size_;
  int width_;
  int height_;
  std::size_t stride_;
  std::function<void()> released_;
};

}  // namespace host
