// Version 1 of the protocol: the buffer's description comes first, the copy is asked for at
// once, and ready or failed ends it. Little-endian xRGB and xBGR are the formats compositors
// hand out for shared memory; any other fails the copy.
#include "platform/host/wayland/screencopy.h"

#include <wayland-client.h>

#include <memory>

#include "platform/host/wayland/shm_buffer.h"
#include "platform/host/wayland/wayland_globals.h"
#include "wlr-screencopy-unstable-v1-client.h"

namespace host {
namespace {

// Takes a picture of the desktop, one screencopy frame per output. captureDesktop starts all the
// captures and then dispatches Wayland events; the listeners record each capture's progress in its
// Copy, which they get as their data pointer. Once every Copy is done or failed, or the connection
// broke, putAtPlace scales the finished ones into the picture.
struct Copy {
  wl_shm* shm = nullptr;
  zwlr_screencopy_frame_v1* frame = nullptr;
  std::unique_ptr<ShmBuffer> buffer;
  std::uint32_t format = 0;
  bool upsideDown = false;
  bool done = false;
  bool failed = false;
};

Copy& copyOf(void* data) { return *static_cast<Copy*>(data); }

bool formatKnown(std::uint32_t format) {
  return format == WL_SHM_FORMAT_XRGB8888 || format == WL_SHM_FORMAT_ARGB8888 ||
         format == WL_SHM_FORMAT_XBGR8888 || format == WL_SHM_FORMAT_ABGR8888;
}

void onBuffer(void* data, zwlr_screencopy_frame_v1* frame, std::uint32_t format,
              std::uint32_t width, std::uint32_t height, std::uint32_t stride) {
  Copy& copy = copyOf(data);
  // create is told no stride, so only rows without padding are accepted: a width of 1366 needs a
  // stride of 5464.
  if (formatKnown(format) && stride == width * 4) {
    copy.buffer = ShmBuffer::create(copy.shm, int(width), int(height), format);
  }
  // No copy is requested in this case, so no ready or failed event would follow; without the mark
  // the wait in captureDesktop would not end.
  if (!copy.buffer) {
    copy.failed = true;
    return;
  }
  copy.format = format;
  zwlr_screencopy_frame_v1_copy(frame, copy.buffer->buffer());
}

void onFlags(void* data, zwlr_screencopy_frame_v1*, std::uint32_t flags) {
  copyOf(data).upsideDown = (flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) != 0;
}

void onReady(void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t,
             std::uint32_t) {
  copyOf(data).done = true;
}

void onFailed(void* data, zwlr_screencopy_frame_v1*) { copyOf(data).failed = true; }

// libwayland aborts on an event whose listener entry is null, so events of no use here get empty
// handlers.
void onDamage(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t,
              std::uint32_t) {}
void onLinuxDmabuf(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t,
                   std::uint32_t) {}
void onBufferDone(void*, zwlr_screencopy_frame_v1*) {}

constexpr zwlr_screencopy_frame_v1_listener kFrameListener{
    onBuffer, onFlags, onReady, onFailed, onDamage, onLinuxDmabuf, onBufferDone};

std::uint32_t asXrgb(std::uint32_t pixel, std::uint32_t format) {
  if (format == WL_SHM_FORMAT_XBGR8888 || format == WL_SHM_FORMAT_ABGR8888) {
    // Red and blue change places and the top byte is dropped: 0x00332211 becomes 0x112233.
    return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
  }
  return pixel & 0xFFFFFF;
}

// Nearest pixels of the copy (the output's own pixels) into its logical place.
void putAtPlace(const Copy& copy, const PlaceRect& place, Surface& picture) {
  const ShmBuffer& from = *copy.buffer;
  for (int y = 0; y < place.height; ++y) {
    const int pictureY = place.y + y;
    if (pictureY < 0 || pictureY >= picture.height()) continue;
    // For a copy 2160 rows high in a place of 1080, y 10 reads row 20. The product is taken in 64
    // bits so that it cannot overflow.
    int fromY = int(std::int64_t(y) * from.height() / place.height);
    // A copy stored bottom row first is read from its end: row 0 becomes 2159 of 2160.
    if (copy.upsideDown) fromY = from.height() - 1 - fromY;
    const std::uint32_t* row = from.row(fromY);
    std::uint32_t* out = picture.row32(pictureY);
    for (int x = 0; x < place.width; ++x) {
      const int pictureX = place.x + x;
      if (pictureX < 0 || pictureX >= picture.width()) continue;
      out[pictureX] = asXrgb(row[std::int64_t(x) * from.width() / place.width], copy.format);
    }
  }
  picture.markAllDamaged();
}

}  // namespace

bool captureDesktop(WaylandGlobals& globals, const std::vector<CapturedOutput>& outputs,
                    Surface& picture) {
  if (globals.screencopyManager() == nullptr || outputs.empty() ||
      picture.format() != PixelFormat::kXrgb32) {
    return false;
  }
  std::vector<std::unique_ptr<Copy>> copies;
  for (const CapturedOutput& output : outputs) {
    // Each Copy has its own allocation, because its listener keeps the address while the vector
    // grows.
    auto copy = std::make_unique<Copy>();
    copy->shm = globals.shm();
    // The 0 leaves the pointer out of the picture.
    copy->frame =
        zwlr_screencopy_manager_v1_capture_output(globals.screencopyManager(), 0, output.output);
    zwlr_screencopy_frame_v1_add_listener(copy->frame, &kFrameListener, copy.get());
    copies.push_back(std::move(copy));
  }
  const auto finished = [&copies] {
    for (const auto& copy : copies) {
      if (!copy->done && !copy->failed) return false;
    }
    return true;
  };
  // Each dispatch blocks until events arrive and returns a negative number once the connection
  // fails, which ends the wait with captures unfinished.
  bool connected = true;
  while (!finished() && connected) connected = wl_display_dispatch(globals.display()) >= 0;
  bool whole = connected;
  for (std::size_t i = 0; i < copies.size(); ++i) {
    // copies and outputs share their order, so i names the same output in both. A failed capture
    // leaves its place in the picture untouched; the others are still drawn, and the result is
    // false.
    if (copies[i]->done && !copies[i]->failed) {
      putAtPlace(*copies[i], outputs[i].onScreen, picture);
    } else {
      whole = false;
    }
    zwlr_screencopy_frame_v1_destroy(copies[i]->frame);
  }
  return whole;
}

}  // namespace host
