// Animated PNG (APNG) files: frames of one size, each shown for its own delay, played over and
// over. libpng compresses each frame as a picture of its own; the frames' compressed data is
// rewrapped in the animation's chunks (acTL, fcTL, fdAT), which libpng does not write.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/png/png_image.h"

namespace png {

class Animation {
 public:
  // A frame the size of the first; shown for delayMs milliseconds (0 to 65535).
  void addFrame(const Rows& rows, int delayMs);
  // Changes the delay of the frame added last, once the time to the next one is known.
  void setLastDelay(int delayMs) { frames_.back().delayMs = delayMs; }
  std::size_t frameCount() const { return frames_.size(); }
  // A default image apart from the frames, the size of the first: what a viewer without
  // animation shows. Without one, the first frame is the default image.
  void setDefaultImage(const Rows& rows);
  // The whole file; empty when no frame was added.
  std::vector<std::uint8_t> bytes() const;

 private:
  struct Frame {
    std::vector<std::uint8_t> compressed;  // the IDAT data of the frame's own PNG
    int delayMs = 0;
  };
  std::vector<Frame> frames_;
  std::vector<std::uint8_t> header_;        // the first frame's IHDR chunk data
  std::vector<std::uint8_t> defaultImage_;  // IDAT data of a default image apart, or none
};

}  // namespace png
