// EncodePassword on 0 to 20 arbitrary bytes, NULs included: the text keeps its length, no byte
// at or below 0x20 appears where it was not, a storable byte stays storable, and nothing past
// the terminating NUL is touched. The text is a heap block of exactly its size.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "password/encoding.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr std::size_t kMaxLength = 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxLength) return 0;
  auto text = std::make_unique<char[]>(size + 1);
  if (size > 0) std::memcpy(text.get(), data, size);
  const std::size_t length = std::strlen(text.get());

  EncodePassword(text.get());

  FUZZ_CHECK(std::strlen(text.get()) == length);
  FUZZ_CHECK(std::memcmp(text.get() + length, data + length, size - length) == 0);
  for (std::size_t i = 0; i < length; ++i) {
    std::uint8_t before = data[i];
    std::uint8_t after = std::uint8_t(text[i]);
    FUZZ_CHECK(after > 0x20 || after == before);
    FUZZ_CHECK(!IsStorableByte(before) || IsStorableByte(after));
  }
  return 0;
}
