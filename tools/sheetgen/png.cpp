/*
 * Builds PNG and APNG files in memory and writes byte buffers to disk. Both encoders start with
 * PutHeader, pack pixels with Compressed and wrap each piece with PutChunk, which adds the length
 * and checksum. The animated form adds frame control chunks around the same compressed data.
 * Multi-byte numbers go out high byte first, as PNG requires.
 */
#include "tools/sheetgen/png.h"

#include <zlib.h>

#include <cstdio>

namespace sheetgen {

RgbImage::RgbImage(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    : width(w), height(h), rgb(std::size_t(w) * std::size_t(h) * 3) {
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = r;
    rgb[i + 1] = g;
    rgb[i + 2] = b;
  }
}

// Points outside the image are ignored, so callers may draw across its edges.
void RgbImage::set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
  rgb[i] = r;
  rgb[i + 1] = g;
  rgb[i + 2] = b;
}

namespace {

void PutU32Big(Bytes& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v >> 24));
  out.push_back(std::uint8_t(v >> 16));
  out.push_back(std::uint8_t(v >> 8));
  out.push_back(std::uint8_t(v));
}

void PutU16Big(Bytes& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v >> 8));
  out.push_back(std::uint8_t(v));
}

void PutChunk(Bytes& out, const char* type, const Bytes& data) {
  PutU32Big(out, std::uint32_t(data.size()));
  // The checksum covers the type and the data but not the length, so it starts here, after the
  // length is written.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0, &out[start], uInt(out.size() - start));
  PutU32Big(out, std::uint32_t(crc));
}

Bytes Compressed(const RgbImage& image) {
  Bytes raw;
  // Each row is preceded by a filter byte: a 2 x 2 image gives 2 * (2 * 3 + 1) = 14 bytes.
  raw.reserve(std::size_t(image.height) * (std::size_t(image.width) * 3 + 1));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // no filter
    const auto row = image.rgb.begin() + std::ptrdiff_t(y) * image.width * 3;
    raw.insert(raw.end(), row, row + image.width * 3);
  }
  // Starts as the worst-case size for the buffer; compress2 replaces it with the size used, and
  // the buffer is then cut to that.
  uLongf size = compressBound(uLong(raw.size()));
  Bytes out(size);
  compress2(out.data(), &size, raw.data(), uLong(raw.size()), 9);
  out.resize(size);
  return out;
}

void PutHeader(Bytes& out, const RgbImage& image) {
  static const std::uint8_t kSignature[] = {137, 80, 78, 71, 13, 10, 26, 10};
  out.insert(out.end(), kSignature, kSignature + 8);
  Bytes ihdr;
  PutU32Big(ihdr, std::uint32_t(image.width));
  PutU32Big(ihdr, std::uint32_t(image.height));
  ihdr.push_back(8);  // bits per channel
  ihdr.push_back(2);  // RGB
  // Compression method, filter method and interlacing: deflate, the standard filter set and none.
  ihdr.push_back(0);
  ihdr.push_back(0);
  ihdr.push_back(0);
  PutChunk(out, "IHDR", ihdr);
}

}  // namespace

Bytes EncodePng(const RgbImage& image) {
  Bytes out;
  PutHeader(out, image);
  PutChunk(out, "IDAT", Compressed(image));
  PutChunk(out, "IEND", {});
  return out;
}

// Without frames the result is empty, not a valid file. The delay is stored in 16 bits, so it must
// not exceed 65535 ms.
Bytes EncodeApng(const std::vector<RgbImage>& frames, int delayMs) {
  Bytes out;
  if (frames.empty()) return out;
  PutHeader(out, frames[0]);
  Bytes actl;
  PutU32Big(actl, std::uint32_t(frames.size()));
  PutU32Big(actl, 0);  // loop for ever
  PutChunk(out, "acTL", actl);
  // Control and data chunks share one running number. Three frames give fcTL 0, IDAT, fcTL 1, fdAT
  // 2, fcTL 3, fdAT 4; IDAT carries none.
  std::uint32_t sequence = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    Bytes fctl;
    PutU32Big(fctl, sequence++);
    PutU32Big(fctl, std::uint32_t(frames[0].width));
    PutU32Big(fctl, std::uint32_t(frames[0].height));
    PutU32Big(fctl, 0);
    PutU32Big(fctl, 0);
    PutU16Big(fctl, std::uint32_t(delayMs));
    PutU16Big(fctl, 1000);
    fctl.push_back(0);  // no disposal: every frame is whole
    fctl.push_back(0);  // source over nothing: replace
    PutChunk(out, "fcTL", fctl);
    const Bytes data = Compressed(frames[i]);
    // The first frame goes in the ordinary image chunk, so viewers without animation support show
    // it as a still picture.
    if (i == 0) {
      PutChunk(out, "IDAT", data);
    } else {
      Bytes fdat;
      PutU32Big(fdat, sequence++);
      fdat.insert(fdat.end(), data.begin(), data.end());
      PutChunk(out, "fdAT", fdat);
    }
  }
  PutChunk(out, "IEND", {});
  return out;
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the test so that the file is closed even after a short write; it also
  // reports errors from flushing buffered data.
  return std::fclose(f) == 0 && ok;
}

}  // namespace sheetgen
