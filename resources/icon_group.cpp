/*
 * Checks an icon file's header and entries, then rewrites its directory so that each image is
 * named by resource id instead of file offset. The image bytes are not copied, so the file must
 * outlive the result.
 */
#include "resources/icon_group.h"

namespace {

constexpr std::size_t kHeaderSize = 6;      // reserved, type, count
constexpr std::size_t kFileEntrySize = 16;  // ends with the image's size and file offset
constexpr std::size_t kGroupEntrySize = 14; // ends with the image's size and resource id

std::uint32_t Read16(std::span<const BYTE> bytes, std::size_t at) {
  return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8;
}

std::uint32_t Read32(std::span<const BYTE> bytes, std::size_t at) {
  return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

}  // namespace

IconGroup SplitIconFile(std::span<const BYTE> file, WORD firstImageId) {
  IconGroup group;
  // The size test comes first, since the reads do no bounds checking. Type 1 marks an icon.
  if (file.size() < kHeaderSize || Read16(file, 0) != 0 || Read16(file, 2) != 1) return group;
  const std::size_t count = Read16(file, 4);
  if (file.size() < kHeaderSize + count * kFileEntrySize) return group;

  group.directory.assign(file.begin(), file.begin() + kHeaderSize);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = kHeaderSize + i * kFileEntrySize;
    const std::uint32_t size = Read32(file, entry + 8);
    const std::uint32_t offset = Read32(file, entry + 12);
    // Subtracting avoids the overflow that offset + size could have in 32 bits.
    if (offset > file.size() || size > file.size() - offset) return IconGroup{};
    const WORD id = WORD(firstImageId + i);
    // Keeps 12 of the entry's 16 bytes; a two-byte id, low byte first, replaces the four-byte
    // offset.
    group.directory.insert(group.directory.end(), file.begin() + entry, file.begin() + entry + 12);
    group.directory.push_back(BYTE(id));
    group.directory.push_back(BYTE(id >> 8));
    group.images.push_back({id, file.subspan(offset, size)});
  }
  static_assert(kGroupEntrySize == 12 + 2);
  return group;
}
