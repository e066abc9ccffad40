// Screen pictures as RGB rows for tools/png, and RGBA rows back into a surface.
#include "tools/record/png_writer.h"

#include "tools/png/png_image.h"

namespace record {
namespace {

// Packs the rows top to bottom with no padding between them, three bytes a pixel in the order red,
// green, blue. A pixel 0x00123456 becomes 0x12, 0x34, 0x56; the top byte is dropped.
std::vector<std::uint8_t> rgbRows(const Surface& picture) {
  std::vector<std::uint8_t> rgb;
  // Widened before multiplying, so the byte count is not computed in int.
  rgb.reserve(std::size_t(picture.width()) * std::size_t(picture.height()) * 3);
  for (int y = 0; y < picture.height(); ++y) {
    const std::uint32_t* pixels = picture.row32(y);
    for (int x = 0; x < picture.width(); ++x) {
      // The narrowing cast keeps only the low eight bits, so the shifted value needs no mask.
      rgb.push_back(std::uint8_t(pixels[x] >> 16));
      rgb.push_back(std::uint8_t(pixels[x] >> 8));
      rgb.push_back(std::uint8_t(pixels[x]));
    }
  }
  return rgb;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Surface& picture) {
  const std::vector<std::uint8_t> rgb = rgbRows(picture);
  return png::encode(png::Rows{picture.width(), picture.height(), png::Channels::kRgb, rgb});
}

void AnimationWriter::addFrame(const Surface& picture, int delayMs) {
  const std::vector<std::uint8_t> rgb = rgbRows(picture);
  animation_.addFrame(png::Rows{picture.width(), picture.height(), png::Channels::kRgb, rgb},
                      delayMs);
}

void AnimationWriter::setDefaultImage(const Surface& picture) {
  const std::vector<std::uint8_t> rgb = rgbRows(picture);
  animation_.setDefaultImage(png::Rows{picture.width(), picture.height(), png::Channels::kRgb, rgb});
}

bool AnimationWriter::write(const std::string& path) const {
  return png::writeFile(path, animation_.bytes());
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return png::writeFile(path, bytes);
}

bool readPng(const std::string& path, std::optional<Surface>& picture) {
  // On failure the caller's `picture` keeps what it held before.
  const std::optional<png::RgbaPicture> read = png::decode(path, Surface::sizeAllowed);
  if (!read) return false;
  Surface surface(read->width, read->height, PixelFormat::kXrgb32);
  const std::uint8_t* rgba = read->rgba.data();
  for (int y = 0; y < surface.height(); ++y) {
    std::uint32_t* pixels = surface.row32(y);
    // `rgba` runs on from row to row without a reset, so the decoded rows must follow each other
    // without padding.
    for (int x = 0; x < surface.width(); ++x, rgba += 4) {
      // Alpha, rgba[3], is skipped rather than blended: a transparent pixel keeps its stored
      // colour, and the top byte comes out 0.
      pixels[x] = (std::uint32_t(rgba[0]) << 16) | (std::uint32_t(rgba[1]) << 8) | rgba[2];
    }
  }
  picture = std::move(surface);
  return true;
}

}  // namespace record
