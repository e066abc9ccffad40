// PNG files through libpng, and the APNG frame chunks around libpng's compressed data.
#include "tools/record/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace record {
namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(std::uint8_t(value >> 8));
  out.push_back(std::uint8_t(value));
}

std::uint32_t get32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
  put32(out, std::uint32_t(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, std::uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// The concatenated data of every chunk of `type` in a PNG file.
std::vector<std::uint8_t> chunkData(const std::vector<std::uint8_t>& file, const char type[4]) {
  std::vector<std::uint8_t> data;
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::uint32_t length = get32(&file[at]);
    if (at + 12 + length > file.size()) break;
    if (std::memcmp(&file[at + 4], type, 4) == 0) {
      data.insert(data.end(), file.begin() + std::ptrdiff_t(at + 8),
                  file.begin() + std::ptrdiff_t(at + 8 + length));
    }
    at += 12 + length;
  }
  return data;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Surface& picture) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return {};
  }
  std::vector<std::uint8_t> row(std::size_t(picture.width()) * 3);
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, appendBytes, flushNothing);
  png_set_IHDR(png, info, png_uint_32(picture.width()), png_uint_32(picture.height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height(); ++y) {
    const std::uint32_t* pixels = picture.row32(y);
    for (int x = 0; x < picture.width(); ++x) {
      row[std::size_t(x) * 3] = std::uint8_t(pixels[x] >> 16);
      row[std::size_t(x) * 3 + 1] = std::uint8_t(pixels[x] >> 8);
      row[std::size_t(x) * 3 + 2] = std::uint8_t(pixels[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

void AnimationWriter::addFrame(const Surface& picture, int delayMs) {
  std::vector<std::uint8_t> file = encodePng(picture);
  if (header_.empty()) header_ = chunkData(file, "IHDR");
  frames_.push_back(Frame{chunkData(file, "IDAT"), delayMs});
}

void AnimationWriter::setDefaultImage(const Surface& picture) {
  defaultImage_ = chunkData(encodePng(picture), "IDAT");
}

bool AnimationWriter::write(const std::string& path) const {
  if (frames_.empty()) return false;
  static const std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
  putChunk(out, "IHDR", header_);
  std::vector<std::uint8_t> animation;
  put32(animation, std::uint32_t(frames_.size()));
  put32(animation, 0);  // played without end
  putChunk(out, "acTL", animation);
  // A default image apart comes before the first frame control, so no frame takes it.
  if (!defaultImage_.empty()) putChunk(out, "IDAT", defaultImage_);
  std::uint32_t sequence = 0;
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    std::vector<std::uint8_t> control;
    put32(control, sequence++);
    control.insert(control.end(), header_.begin(), header_.begin() + 8);  // width, height
    put32(control, 0);
    put32(control, 0);
    put16(control, std::uint16_t(std::clamp(frames_[i].delayMs, 0, 65535)));
    put16(control, 1000);
    control.push_back(0);  // APNG_DISPOSE_OP_NONE
    control.push_back(0);  // APNG_BLEND_OP_SOURCE
    putChunk(out, "fcTL", control);
    if (i == 0 && defaultImage_.empty()) {
      putChunk(out, "IDAT", frames_[i].compressed);
    } else {
      std::vector<std::uint8_t> data;
      put32(data, sequence++);
      data.insert(data.end(), frames_[i].compressed.begin(), frames_[i].compressed.end());
      putChunk(out, "fdAT", data);
    }
  }
  putChunk(out, "IEND", {});
  return writeFile(path, out);
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return false;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  return file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
         std::fflush(file.get()) == 0;
}

bool readPng(const std::string& path, std::optional<Surface>& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  image.format = PNG_FORMAT_BGRA;
  if (image.width == 0 || image.height == 0 || !Surface::sizeAllowed(int(std::min<png_uint_32>(image.width, 32768)),
                                                                     int(std::min<png_uint_32>(image.height, 32768)))) {
    png_image_free(&image);
    return false;
  }
  Surface read(int(image.width), int(image.height), PixelFormat::kXrgb32);
  if (png_image_finish_read(&image, nullptr, read.row32(0), png_int_32(read.stride()), nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  for (int y = 0; y < read.height(); ++y) {
    for (int x = 0; x < read.width(); ++x) read.row32(y)[x] &= 0x00FFFFFF;
  }
  picture = std::move(read);
  return true;
}

}  // namespace record
