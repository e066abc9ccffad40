// Decoding an icon group: the directory names its images by RT_ICON id; the 32 × 32 one
// (the deepest up to 8 bits, else any) is a DIB of twice the height, the colour rows first
// and the 1-bit AND mask after them, both bottom row first. Every read is bounds-checked,
// so a damaged resource gives no picture. PNG-compressed images and other sizes are left out.
#include "platform/user/controls/icon_picture.h"

#include <cstring>
#include <span>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/kernel/resources.h"

namespace user {
namespace {

// The directory opens with three 16-bit words, of which the second must be 1 and the third counts
// the entries. Each entry holds width and height in its first two bytes, the depth at 6 and the
// image's id at 12.
constexpr std::size_t kDirectoryHeader = 6;
constexpr std::size_t kDirectoryEntry = 14;

// Little-endian, and unchecked: the caller must already know that `at + 1` lies inside `bytes`.
std::uint32_t read16(std::span<const BYTE> bytes, std::size_t at) {
  return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8;
}

// A resource's bytes copied out, its loaded copy freed at once.
std::vector<BYTE> resourceBytes(HINSTANCE instance, HRSRC resource) {
  std::vector<BYTE> bytes;
  HGLOBAL loaded = LoadResource(instance, resource);
  if (!loaded) return bytes;
  const auto* data = static_cast<const BYTE*>(LockResource(loaded));
  // The copy has to come before FreeResource, since `data` points into the loaded resource.
  if (data != nullptr) bytes.assign(data, data + SizeofResource(instance, resource));
  FreeResource(loaded);
  return bytes;
}

// The id of the group's 32 × 32 image to draw, or 0.
WORD chooseImage(std::span<const BYTE> directory) {
  // The size test stands first so that the short circuit keeps read16 inside the bytes.
  if (directory.size() < kDirectoryHeader || read16(directory, 2) != 1) return 0;
  const std::size_t count = read16(directory, 4);
  if (directory.size() < kDirectoryHeader + count * kDirectoryEntry) return 0;
  WORD chosen = 0;
  std::uint32_t chosenDepth = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = kDirectoryHeader + i * kDirectoryEntry;
    if (directory[entry] != gdi::kIconSide || directory[entry + 1] != gdi::kIconSide) continue;
    const std::uint32_t depth = read16(directory, entry + 6);
    // The first match is taken at any depth, then replaced only by one of at most 8 bits that is
    // deeper or follows a deeper-than-8 choice. Depths 24, 4, 8 end at 8; 24, 32 stay at 24; equal
    // depths keep the earlier entry.
    const bool better = chosen == 0 || (depth <= 8 && (chosenDepth > 8 || depth > chosenDepth));
    if (better) {
      chosen = WORD(read16(directory, entry + 12));
      chosenDepth = depth;
    }
  }
  return chosen;
}

std::optional<gdi::IconImage> decodeImage(std::span<const BYTE> dib) {
  if (dib.size() < sizeof(BITMAPINFOHEADER)) return std::nullopt;
  BITMAPINFOHEADER header;
  // Copied rather than cast, as the bytes carry no alignment promise for the header.
  std::memcpy(&header, dib.data(), sizeof header);
  const std::uint32_t depth = header.biBitCount;
  if (header.biSize < sizeof header || header.biSize > dib.size() ||
      header.biWidth != gdi::kIconSide || header.biHeight != 2 * gdi::kIconSide ||
      header.biCompression != BI_RGB ||
      (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32)) {
    return std::nullopt;
  }
  // A zero or oversized biClrUsed means the full table, so at 4 bits 0 gives 16 colours and 10
  // gives 10.
  const std::size_t colors = depth <= 8 ? (header.biClrUsed != 0 && header.biClrUsed < (1u << depth)
                                               ? header.biClrUsed
                                               : (1u << depth))
                                        : 0;
  const std::size_t table = header.biSize;
  const std::size_t pixels = table + colors * sizeof(RGBQUAD);
  // Rows are padded to 32 bits: 32 pixels take 4 bytes at depth 1, 16 at depth 4 and 96 at depth
  // 24.
  const std::size_t stride = (std::size_t(gdi::kIconSide) * depth + 31) / 32 * 4;
  const std::size_t maskStride = 4;
  const std::size_t mask = pixels + stride * gdi::kIconSide;
  // The mask comes last, so this one test covers every pixel, mask and colour table read below.
  if (mask + maskStride * gdi::kIconSide > dib.size()) return std::nullopt;

  gdi::IconImage image;
  for (int y = 0; y < gdi::kIconSide; ++y) {
    const std::size_t row = pixels + stride * std::size_t(gdi::kIconSide - 1 - y);
    const std::size_t maskRow = mask + maskStride * std::size_t(gdi::kIconSide - 1 - y);
    for (int x = 0; x < gdi::kIconSide; ++x) {
      std::uint32_t color = 0;
      if (depth <= 8) {
        const std::size_t bit = std::size_t(x) * depth;
        const std::uint32_t byte = dib[row + bit / 8];
        // The leftmost pixel sits in the high bits. At depth 4, x = 5 gives bit 20: byte 2, shift
        // 0, the low half.
        const std::uint32_t index = (byte >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
        // An index past a shortened table stays black instead of reading pixel bytes as a colour.
        if (index < colors) {
          const std::size_t entry = table + index * sizeof(RGBQUAD);
          color = std::uint32_t(dib[entry + 2]) << 16 | std::uint32_t(dib[entry + 1]) << 8 |
                  dib[entry];
        }
      } else {
        // Bytes run blue, green, red; at 32 bits the fourth is ignored.
        const std::size_t at = row + std::size_t(x) * (depth / 8);
        color = std::uint32_t(dib[at + 2]) << 16 | std::uint32_t(dib[at + 1]) << 8 | dib[at];
      }
      const std::size_t i = std::size_t(y) * gdi::kIconSide + std::size_t(x);
      image.color[i] = color;
      image.mask[i] = BYTE((dib[maskRow + std::size_t(x) / 8] >> (7 - x % 8)) & 1);
    }
  }
  return image;
}

}  // namespace

std::optional<gdi::IconImage> iconGroupPicture(HINSTANCE instance, HRSRC group) {
  const std::vector<BYTE> directory = resourceBytes(instance, group);
  const WORD id = chooseImage(directory);
  if (id == 0) return std::nullopt;
  HRSRC image = FindResource(instance, MAKEINTRESOURCE(id), RT_ICON);
  if (!image) return std::nullopt;
  // The temporary vector lives until decodeImage returns, and the picture holds its own pixels.
  return decodeImage(resourceBytes(instance, image));
}

}  // namespace user
