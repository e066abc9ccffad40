// PNG and animated PNG files of 32-bit screen pictures, and PNG files read back into one: the
// layer's surfaces on tools/png's files (the pixels as RGB rows; the x byte is left out).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/pixels/surface.h"
#include "tools/png/animated_png.h"

namespace record {

// One screen picture as a complete PNG file in memory.
std::vector<std::uint8_t> encodePng(const Surface& picture);

// Frames of one size, each shown for its delay, played once over and over. Viewers that do
// not play animations show the default image: the first frame, or a picture of the frames'
// size given apart from them, which the animation then does not show.
class AnimationWriter {
 public:
  void addFrame(const Surface& picture, int delayMs);
  void setDefaultImage(const Surface& picture);
  // Changes the delay of the frame added last, once the time to the next one is known.
  void setLastDelay(int delayMs) { animation_.setLastDelay(delayMs); }
  // Writes the file; false when it cannot be written or no frame was added.
  bool write(const std::string& path) const;
  std::size_t frameCount() const { return animation_.frameCount(); }

 private:
  png::Animation animation_;
};

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Reads a PNG into a 32-bit surface; false when the file is not a PNG libpng can read.
bool readPng(const std::string& path, std::optional<Surface>& picture);

}  // namespace record
