// SplitIconFile on any bytes: either an empty group, or one whose every image lies inside the
// file and whose directory copies each file entry with its image's resource id in place of the
// file offset. A file whose entries all lie inside it must not be refused.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "common/resource_ids.h"
#include "resources/icon_group.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kFileEntrySize = 16;
constexpr std::size_t kGroupEntrySize = 14;

std::uint32_t read16(const BYTE* at) { return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8; }
std::uint32_t read32(const BYTE* at) { return read16(at) | read16(at + 2) << 16; }

bool isIconFile(std::span<const BYTE> file) {
  if (file.size() < kHeaderSize || read16(file.data()) != 0 || read16(file.data() + 2) != 1)
    return false;
  std::size_t count = read16(file.data() + 4);
  if (file.size() < kHeaderSize + count * kFileEntrySize) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const BYTE* entry = file.data() + kHeaderSize + i * kFileEntrySize;
    std::uint64_t size = read32(entry + 8);
    std::uint64_t offset = read32(entry + 12);
    if (offset + size > file.size()) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const BYTE> file(data, size);
  IconGroup group = SplitIconFile(file, kIconGroup);
  if (!isIconFile(file)) {
    FUZZ_CHECK(group.directory.empty() && group.images.empty());
    return 0;
  }

  std::size_t count = read16(data + 4);
  FUZZ_CHECK(group.images.size() == count);
  FUZZ_CHECK(group.directory.size() == kHeaderSize + count * kGroupEntrySize);
  FUZZ_CHECK(std::memcmp(group.directory.data(), data, kHeaderSize) == 0);
  for (std::size_t i = 0; i < count; ++i) {
    const BYTE* fileEntry = data + kHeaderSize + i * kFileEntrySize;
    const BYTE* groupEntry = group.directory.data() + kHeaderSize + i * kGroupEntrySize;
    const IconGroup::Image& image = group.images[i];
    FUZZ_CHECK(image.id == WORD(kIconGroup + i) && read16(groupEntry + 12) == image.id);
    FUZZ_CHECK(std::memcmp(groupEntry, fileEntry, 12) == 0);
    FUZZ_CHECK(image.bytes.data() >= data &&
               image.bytes.data() + image.bytes.size() <= data + size);
    FUZZ_CHECK(image.bytes.data() == data + read32(fileEntry + 12) &&
               image.bytes.size() == read32(fileEntry + 8));
  }
  return 0;
}
