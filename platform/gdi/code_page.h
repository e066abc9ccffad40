// The layer's code page (932) as text reaches the glyphs: each character with its Unicode
// value and whether it took one byte or two. Other code pages are not supported.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace gdi {

struct TextChar {
  char32_t code = 0;
  // Where the character's bytes start in the text, and how many it takes (1 or 2).
  std::uint16_t offset = 0;
  std::uint8_t bytes = 1;
  bool doubleByte() const { return bytes == 2; }
};

// A character code page 932 does not hold (or a lead byte without its trail) becomes U+FFFD.
constexpr char32_t kReplacement = 0xFFFD;

std::vector<TextChar> decodeText(std::string_view text);

// The text of a program call: `count` bytes, or up to the null when count is negative.
std::string_view programText(const char* text, int count);

}  // namespace gdi
