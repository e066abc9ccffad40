// Putting the layer's composed screen into an X window, on a connection its owner already has
// and keeps reading: the changed rectangles are copied from the layer's buffer into a staging
// image as wide as the window and a few hundred rows high, packed side by side, and put from
// there with MIT-SHM where the server can share memory with us, else with plain XPutImage;
// then a flush, never a round trip. Before the shared staging is written again the server must
// have read the last puts, which the last one's completion event (or the error of a put into
// a window another client destroyed) tells, and a completion that does not come in time is
// given up; a frame larger than the staging goes in bands. Nothing of the screen is kept here:
// an exposure or another client's drawing is the layer's to present again, and the drawing is
// painted black at once meanwhile. Any window will do: the cover's, a guard's, a daemon's.
// No SDL.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/pixels/surface.h"
#include "platform/types.h"

namespace host {

enum class X11PutPath : std::uint8_t {
  kShared,  // MIT-SHM: the server reads the image from memory we share
  kPlain,   // XPutImage: the pixels travel down the connection
};

class X11ShmPresenter {
 public:
  // On `display`, which stays the caller's: it reads the connection's events (the completion
  // events that reach it are of no use to it) and closes the connection after this is gone.
  // kPlain never tries MIT-SHM; kShared falls back to it where the server cannot share. The
  // staging holds about `stagingBytes` of the layer's pixels (enlarged, `scale` times that),
  // and always a row of them.
  static constexpr std::size_t kStagingBytes = std::size_t(1) << 20;
  explicit X11ShmPresenter(Display* display, X11PutPath wanted = X11PutPath::kShared,
                           std::size_t stagingBytes = kStagingBytes);
  ~X11ShmPresenter();
  X11ShmPresenter(const X11ShmPresenter&) = delete;
  X11ShmPresenter& operator=(const X11ShmPresenter&) = delete;

  // Presents into `window` from now on; None presents nowhere. A put still pending into the
  // window before is not waited for (the window may be gone).
  void aim(Window window);
  // Puts the parts of `rectangles` (the screen's coordinates) that lie on the 32-bit `screen`,
  // each of its pixels a `scale` × `scale` square of the window's (whose origin is the
  // screen's).
  void present(const Surface& screen, int scale, std::span<const RECT> rectangles);
  // Paints black the part of the window right of or below `width` × `height` window pixels.
  void clearBeyond(int width, int height);
  // Paints `areas` (the window's coordinates) black at once: what another client drew there
  // goes before the layer presents the screen again.
  void blackOut(std::span<const RECT> areas);
  // How the pixels went last, or will go at the first present.
  X11PutPath path() const { return path_; }

 private:
  struct Place {
    int x;
    int y;
  };

  bool fitImage(int width, int scale);
  bool createShared(int width, int height);
  bool createPlain(int width, int height);
  void dropImage();
  void waitUntilServerRead();
  // Where in the staging a block of that size goes, after the puts so far were read when it
  // is full.
  Place placeBlock(int width, int height);
  void copyInto(const Surface& screen, int scale, int left, int top, int width, int height,
                Place to);
  void sendHeldPut(bool last);

  // A block of the staging and where it goes in the window.
  struct Put {
    Place from;
    int x;
    int y;
    unsigned width;
    unsigned height;
  };

  Display* display_;
  std::size_t stagingBytes_;
  Window window_ = None;
  GC gc_ = nullptr;
  Visual* visual_ = nullptr;
  int depth_ = 0;
  X11PutPath path_;
  int completionType_ = -1;  // the ShmCompletion event's type; -1 without MIT-SHM
  XImage* image_ = nullptr;
  // The layer's 0x00RRGGBB words go into the image as they are with `opaque` set (the bits of
  // a 32-bit visual's alpha), or pixel by pixel into the visual's masks.
  bool sameLayout_ = false;
  std::uint32_t opaque_ = 0;
  XShmSegmentInfo segment_{};
  // The shelf being filled: blocks go left to right along it, each shelf below the last.
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  std::optional<Put> heldPut_;
  bool putPending_ = false;  // the last put that asked for its completion
  unsigned long putSerial_ = 0;
};

}  // namespace host
