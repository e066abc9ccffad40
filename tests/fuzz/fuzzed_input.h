// A fuzz target's input read as fields: strings from the front, each ended by a backslash and
// one other byte (two backslashes are one), and small choices from the back, one byte each, so
// that a mutation of the text rarely changes the choices. It needs nothing of libFuzzer, so the
// targets read their seeds the same way in every build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzedInput {
 public:
  FuzzedInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t remaining() const { return size_; }

  // Up to maxLength bytes from the front, to the next backslash that is followed by another
  // byte than a backslash (both are taken), or to the end.
  std::string takeString(std::size_t maxLength = SIZE_MAX) {
    std::string text;
    for (std::size_t i = 0; i < maxLength && size_ != 0; ++i) {
      char next = takeFront();
      if (next == '\\' && size_ != 0 && takeFront() != '\\') break;
      text += next;
    }
    return text;
  }

  // One of the values 0 to kMaxValue of an enumeration, from the last byte (the first value
  // when there is none left).
  template <typename Enum>
  Enum takeEnum() {
    constexpr unsigned kCount = unsigned(Enum::kMaxValue) + 1;
    static_assert(kCount <= 256, "one byte chooses the value");
    if (kCount == 1 || size_ == 0) return Enum(0);
    --size_;
    return Enum(data_[size_] % kCount);
  }

 private:
  char takeFront() {
    --size_;
    return char(*data_++);
  }

  const std::uint8_t* data_;
  std::size_t size_;
};
