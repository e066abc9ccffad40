// The memory file is closed once the pool is made: the mapping and the compositor's copy of
// the descriptor keep it alive, and no child process inherits it.
#include "platform/host/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>

namespace host {
namespace {

void onRelease(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->releasedByCompositor(); }

constexpr wl_buffer_listener kBufferListener{onRelease};

}  // namespace

std::unique_ptr<ShmBuffer> ShmBuffer::create(wl_shm* shm, int width, int height,
                                             std::uint32_t format) {
  if (width <= 0 || height <= 0) return nullptr;
  const std::size_t stride = std::size_t(width) * 4;
  const std::size_t size = stride * std::size_t(height);
  // A pool's size is a 32-bit signed number.
  if (size > std::size_t(INT32_MAX)) return nullptr;
  const int fd = memfd_create("kavrin-buffer", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, off_t(size)) != 0) {
    close(fd);
    return nullptr;
  }
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, int(size));
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, int(stride), format);
  wl_shm_pool_destroy(pool);
  close(fd);
  std::unique_ptr<ShmBuffer> made(new ShmBuffer(buffer, pixels, size, width, height, stride));
  wl_buffer_add_listener(buffer, &kBufferListener, made.get());
  return made;
}

ShmBuffer::ShmBuffer(wl_buffer* buffer, void* pixels, std::size_t size, int width, int height,
                     std::size_t stride)
    : buffer_(buffer),
      pixels_(pixels),
      size_(size),
      width_(width),
      height_(height),
      stride_(stride) {}

ShmBuffer::~ShmBuffer() {
  wl_buffer_destroy(buffer_);
  munmap(pixels_, size_);
}

}  // namespace host
