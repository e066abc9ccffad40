// The presenter's X side. The shared segment is marked for removal as soon as the server has
// attached it, so that no segment outlives the process however it ends. A put whose completion
// has not come within a tenth of a second is given up rather than waited for with a round
// trip: a server that slow (or held by another client's grab) must not stop the frame clock,
// and at worst the next put shows a torn rectangle.
#include "platform/host/x11/x11_shm_present.h"

#include <X11/Xutil.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace host {
namespace {

constexpr int kCompletionPatience = 100;  // milliseconds

constexpr unsigned long kRedMask = 0xFF0000;
constexpr unsigned long kGreenMask = 0x00FF00;
constexpr unsigned long kBlueMask = 0x0000FF;

bool attachFailed = false;

int noteAttachFailure(Display*, XErrorEvent*) {
  attachFailed = true;
  return 0;
}

std::int64_t monotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// True when the image holds 0x00RRGGBB words in this machine's byte order, as the layer does,
// with nothing but an alpha channel besides.
bool layoutOfLayer(const XImage& image, int depth) {
  const int native = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  return (depth == 24 || depth == 32) && image.bits_per_pixel == 32 &&
         image.byte_order == native && image.red_mask == kRedMask &&
         image.green_mask == kGreenMask && image.blue_mask == kBlueMask;
}

// The bits of the depth outside the colour masks (an alpha channel): set, so that the pixel is
// opaque.
unsigned long opaqueBits(const XImage& image, int depth) {
  const unsigned long colours = image.red_mask | image.green_mask | image.blue_mask;
  const unsigned long all = depth >= 32 ? 0xFFFFFFFFUL : (1UL << depth) - 1;
  return all & ~colours;
}

// One 8-bit channel moved into `mask`, keeping its top bits where the mask has fewer.
unsigned long intoMask(std::uint32_t channel, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const unsigned long value = bits >= 8 ? channel << (bits - 8) : channel >> (8 - bits);
  return (value << shift) & mask;
}

// A 0x00RRGGBB pixel as the image's visual holds it.
unsigned long visualPixel(const XImage& image, int depth, std::uint32_t xrgb) {
  return intoMask(xrgb >> 16 & 0xFF, image.red_mask) |
         intoMask(xrgb >> 8 & 0xFF, image.green_mask) | intoMask(xrgb & 0xFF, image.blue_mask) |
         opaqueBits(image, depth);
}

Bool isCompletion(Display*, XEvent* event, XPointer type) {
  return event->type == *reinterpret_cast<int*>(type) ? True : False;
}

}  // namespace

X11ShmPresenter::X11ShmPresenter(Display* display, X11PutPath wanted, std::size_t stagingBytes)
    : display_(display), stagingBytes_(stagingBytes), path_(X11PutPath::kPlain) {
  if (wanted == X11PutPath::kShared && XShmQueryExtension(display_)) {
    completionType_ = XShmGetEventBase(display_) + ShmCompletion;
    path_ = X11PutPath::kShared;
  }
}

X11ShmPresenter::~X11ShmPresenter() {
  aim(None);
  dropImage();
}

void X11ShmPresenter::aim(Window window) {
  if (gc_ != nullptr) XFreeGC(display_, gc_);
  gc_ = nullptr;
  putPending_ = false;
  window_ = window;
  if (window_ == None) return;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window_, &attributes)) {
    window_ = None;
    return;
  }
  if (attributes.visual != visual_ || attributes.depth != depth_) dropImage();
  visual_ = attributes.visual;
  depth_ = attributes.depth;
  XGCValues values{};
  values.graphics_exposures = False;
  values.foreground = BlackPixelOfScreen(attributes.screen);
  gc_ = XCreateGC(display_, window_, GCGraphicsExposures | GCForeground, &values);
}

void X11ShmPresenter::present(const Surface& screen, int scale,
                              std::span<const RECT> rectangles) {
  if (window_ == None || scale < 1 || screen.format() != PixelFormat::kXrgb32) return;
  if (!fitImage(screen.width() * scale, scale)) return;
  waitUntilServerRead();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  // Whole logical rows, so that a band never splits an enlarged pixel.
  const int bandRows = image_->height / scale;
  for (const RECT& r : rectangles) {
    const int left = std::max(int(r.left), 0);
    const int top = std::max(int(r.top), 0);
    const int width = std::min(int(r.right), screen.width()) - left;
    const int bottom = std::min(int(r.bottom), screen.height());
    if (width <= 0 || bottom <= top) continue;
    for (int band = top; band < bottom; band += bandRows) {
      const int height = std::min(bandRows, bottom - band);
      const Place place = placeBlock(width * scale, height * scale);
      copyInto(screen, scale, left, band, width, height, place);
      sendHeldPut(false);
      heldPut_ = Put{place, left * scale, band * scale, unsigned(width * scale),
                     unsigned(height * scale)};
    }
  }
  if (!heldPut_) return;
  sendHeldPut(true);
  XFlush(display_);
}

// Each put is held back until the next one is known, so that only the last before a wait asks
// for a completion event: one event a frame.
void X11ShmPresenter::sendHeldPut(bool last) {
  if (!heldPut_) return;
  const Put put = *heldPut_;
  heldPut_.reset();
  if (path_ == X11PutPath::kPlain) {
    XPutImage(display_, window_, gc_, image_, put.from.x, put.from.y, put.x, put.y, put.width,
              put.height);
    return;
  }
  XShmPutImage(display_, window_, gc_, image_, put.from.x, put.from.y, put.x, put.y, put.width,
               put.height, last ? True : False);
  if (!last) return;
  putSerial_ = NextRequest(display_) - 1;
  putPending_ = true;
}

X11ShmPresenter::Place X11ShmPresenter::placeBlock(int width, int height) {
  if (shelfX_ + width > image_->width) {
    shelfY_ += shelfHeight_;
    shelfX_ = shelfHeight_ = 0;
  }
  if (shelfY_ + height > image_->height) {
    // Full: what the server still reads from it must be read before it is written again.
    sendHeldPut(true);
    XFlush(display_);
    waitUntilServerRead();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
  }
  const Place place{shelfX_, shelfY_};
  shelfX_ += width;
  shelfHeight_ = std::max(shelfHeight_, height);
  return place;
}

void X11ShmPresenter::clearBeyond(int width, int height) {
  if (window_ == None) return;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window_, &attributes)) return;
  if (attributes.width > width) {
    XFillRectangle(display_, window_, gc_, width, 0, unsigned(attributes.width - width),
                   unsigned(attributes.height));
  }
  if (attributes.height > height) {
    XFillRectangle(display_, window_, gc_, 0, height, unsigned(std::min(width, attributes.width)),
                   unsigned(attributes.height - height));
  }
  XFlush(display_);
}

void X11ShmPresenter::blackOut(std::span<const RECT> areas) {
  if (window_ == None) return;
  for (const RECT& area : areas) {
    if (area.right <= area.left || area.bottom <= area.top) continue;
    XFillRectangle(display_, window_, gc_, area.left, area.top, unsigned(area.right - area.left),
                   unsigned(area.bottom - area.top));
  }
  XFlush(display_);
}

bool X11ShmPresenter::fitImage(int width, int scale) {
  // As many logical rows at any enlargement, so that an enlarged frame goes in as few bands.
  const std::size_t logicalRowBytes = std::size_t(width / scale) * 4;
  const int height = int(std::max<std::size_t>(stagingBytes_ / logicalRowBytes, 1)) * scale;
  if (image_ != nullptr && image_->width == width && image_->height == height) return true;
  dropImage();
  if (path_ == X11PutPath::kShared && createShared(width, height)) return true;
  // A server that cannot reach our memory (across a network) is sent the pixels instead.
  path_ = X11PutPath::kPlain;
  return createPlain(width, height);
}

bool X11ShmPresenter::createShared(int width, int height) {
  image_ = XShmCreateImage(display_, visual_, unsigned(depth_), ZPixmap, nullptr, &segment_,
                           unsigned(width), unsigned(height));
  if (image_ == nullptr) return false;
  segment_.shmid = shmget(IPC_PRIVATE, std::size_t(image_->bytes_per_line) * std::size_t(height),
                          IPC_CREAT | 0600);
  void* memory = segment_.shmid < 0 ? nullptr : shmat(segment_.shmid, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) memory = nullptr;
  bool attached = false;
  if (memory != nullptr) {
    segment_.shmaddr = image_->data = static_cast<char*>(memory);
    segment_.readOnly = True;
    // Whatever failed before goes to the handlers it belongs to; an attach that fails is ours.
    XSync(display_, False);
    attachFailed = false;
    const XErrorHandler previous = XSetErrorHandler(noteAttachFailure);
    XShmAttach(display_, &segment_);
    XSync(display_, False);
    XSetErrorHandler(previous);
    attached = !attachFailed;
  }
  if (segment_.shmid >= 0) shmctl(segment_.shmid, IPC_RMID, nullptr);
  if (!attached) {
    if (memory != nullptr) shmdt(memory);
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
    segment_ = XShmSegmentInfo{};
    return false;
  }
  sameLayout_ = layoutOfLayer(*image_, depth_);
  opaque_ = std::uint32_t(opaqueBits(*image_, depth_));
  return true;
}

bool X11ShmPresenter::createPlain(int width, int height) {
  image_ = XCreateImage(display_, visual_, unsigned(depth_), ZPixmap, 0, nullptr,
                        unsigned(width), unsigned(height), 32, 0);
  if (image_ == nullptr) return false;
  image_->data =
      static_cast<char*>(calloc(std::size_t(image_->bytes_per_line), std::size_t(height)));
  if (image_->data == nullptr) {
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
  }
  sameLayout_ = layoutOfLayer(*image_, depth_);
  opaque_ = std::uint32_t(opaqueBits(*image_, depth_));
  return true;
}

void X11ShmPresenter::dropImage() {
  if (image_ == nullptr) return;
  if (segment_.shmaddr != nullptr) {
    waitUntilServerRead();
    XShmDetach(display_, &segment_);
    XFlush(display_);
    shmdt(segment_.shmaddr);
    segment_ = XShmSegmentInfo{};
    image_->data = nullptr;
  }
  XDestroyImage(image_);
  image_ = nullptr;
}

// The last put is read once the server has answered it or anything after it: its completion
// event, or the error of a put into a window that is gone. Both arrive without our asking.
void X11ShmPresenter::waitUntilServerRead() {
  if (!putPending_) return;
  putPending_ = false;
  const auto read = [this] {
    XEvent event;
    // Reads what has arrived without blocking; our completions leave the owner's queue.
    while (XCheckIfEvent(display_, &event, isCompletion,
                         reinterpret_cast<XPointer>(&completionType_))) {
    }
    return long(LastKnownRequestProcessed(display_) - putSerial_) >= 0;
  };
  const std::int64_t giveUp = monotonicMilliseconds() + kCompletionPatience;
  while (!read()) {
    const std::int64_t left = giveUp - monotonicMilliseconds();
    if (left <= 0) return;
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    poll(&connection, 1, int(left));
  }
}

void X11ShmPresenter::copyInto(const Surface& screen, int scale, int left, int top, int width,
                               int height, Place to) {
  const std::size_t pitch = std::size_t(image_->bytes_per_line);
  const std::size_t span = std::size_t(width) * std::size_t(scale) * 4;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* from = screen.row32(top + y) + left;
    const int first = to.y + y * scale;
    if (sameLayout_) {
      auto* row = reinterpret_cast<std::uint32_t*>(image_->data + std::size_t(first) * pitch) +
                  to.x;
      if (scale == 1 && opaque_ == 0) {
        std::memcpy(row, from, span);
      } else {
        for (int x = 0; x < width; ++x) std::fill_n(row + x * scale, scale, from[x] | opaque_);
      }
      for (int copy = 1; copy < scale; ++copy) {
        std::memcpy(image_->data + std::size_t(first + copy) * pitch + std::size_t(to.x) * 4, row,
                    span);
      }
      continue;
    }
    for (int x = 0; x < width; ++x) {
      const unsigned long pixel = visualPixel(*image_, depth_, from[x]);
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          XPutPixel(image_, to.x + x * scale + dx, first + dy, pixel);
        }
      }
    }
  }
}

}  // namespace host
