// PNG pictures for looking at the art: single RGB images and animated ones (APNG), so that
// a viewer or browser can play a sequence at its real timing; written by tools/png.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sheetgen/byte_writer.h"

namespace sheetgen {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows from the top, three bytes a pixel

  RgbImage() = default;
  RgbImage(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b);
  void set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b);
};

Bytes EncodePng(const RgbImage& image);

// All frames the size of the first, each shown for delayMs milliseconds, looping.
Bytes EncodeApng(const std::vector<RgbImage>& frames, int delayMs);

bool WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace sheetgen
