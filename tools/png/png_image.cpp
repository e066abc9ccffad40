// libpng's write structure around a growing byte buffer, and its simplified reading API.
#include "tools/png/png_image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace png {
namespace {

// libpng hands over the file piece by piece; the io pointer is the vector that encode() registers
// with png_set_write_fn.
void appendBytes(png_structp writer, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(writer));
  out->insert(out->end(), data, data + length);
}

// Given no flush function, libpng may fall back to its own, which takes the io pointer for a
// FILE*.
void flushNothing(png_structp) {}

}  // namespace

std::vector<std::uint8_t> encode(const Rows& rows) {
  // The value of a Channels constant is its bytes per pixel, so a row of 10 RGBA pixels takes 40
  // bytes.
  const std::size_t rowBytes = std::size_t(rows.width) * std::size_t(rows.channels);
  if (rows.width <= 0 || rows.height <= 0 || rows.bytes.size() != rowBytes * std::size_t(rows.height)) {
    return {};
  }
  std::vector<std::uint8_t> out;
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = writer != nullptr ? png_create_info_struct(writer) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&writer, nullptr);
    return {};
  }
  // libpng reports an error by jumping back here with a nonzero value, so this must come before
  // the calls that write. The partly filled buffer is then dropped.
  if (setjmp(png_jmpbuf(writer)) != 0) {
    png_destroy_write_struct(&writer, &info);
    return {};
  }
  png_set_write_fn(writer, &out, appendBytes, flushNothing);
  png_set_IHDR(writer, info, png_uint_32(rows.width), png_uint_32(rows.height), 8,
               rows.channels == Channels::kRgba ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(writer, info);
  for (int y = 0; y < rows.height; ++y) {
    png_write_row(writer, rows.bytes.data() + std::size_t(y) * rowBytes);
  }
  png_write_end(writer, nullptr);
  png_destroy_write_struct(&writer, &info);
  return out;
}

std::optional<RgbaPicture> decode(const std::string& path, bool (*sizeAllowed)(int width, int height)) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // This reads only the header, so the size is known and can be refused before pixel memory is
  // allocated.
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  // Sides past 2^31 would wrap to negative numbers; past 32768 no caller takes them anyway.
  constexpr png_uint_32 kLargestSide = 32768;
  if (!sizeAllowed(int(std::min(image.width, kLargestSide)), int(std::min(image.height, kLargestSide)))) {
    png_image_free(&image);
    return std::nullopt;
  }
  RgbaPicture picture{int(image.width), int(image.height),
                      std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  // A row stride of 0 means rows packed without padding, from the top. libpng frees its own state
  // when the read completes.
  if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return false;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  // fwrite may leave bytes in the stream's buffer; flushing here lets a failure such as a full
  // disk still turn the result false. The pointer closes the file on return.
  return file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
         std::fflush(file.get()) == 0;
}

}  // namespace png
