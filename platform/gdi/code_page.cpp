// Code page 932 to Unicode through iconv, one character at a time so that each keeps its
// place in the program's bytes. One conversion descriptor serves the process; nothing here is
// thread-safe, like the rest of the GDI.
#include "platform/gdi/code_page.h"

#include <iconv.h>

#include <cstring>

#include "platform/kernel/code_page.h"

namespace gdi {

namespace {

class Converter {
 public:
  Converter() : descriptor_(iconv_open("UTF-32LE", "CP932")) {}
  ~Converter() {
    if (valid()) iconv_close(descriptor_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  char32_t convert(const char* bytes, std::size_t count) {
    if (!valid()) return count == 1 && static_cast<unsigned char>(*bytes) < 0x80 ? char32_t(*bytes)
                                                                                 : kReplacement;
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    char in[2];
    std::memcpy(in, bytes, count);
    unsigned char out[8] = {};
    char* inPointer = in;
    auto* outPointer = reinterpret_cast<char*>(out);
    std::size_t inLeft = count, outLeft = sizeof out;
    std::size_t result = iconv(descriptor_, &inPointer, &inLeft, &outPointer, &outLeft);
    // One character in, exactly one out: anything else is not a character of the code page.
    if (result == std::size_t(-1) || inLeft != 0 || sizeof out - outLeft != 4) {
      return kReplacement;
    }
    return char32_t(out[0]) | char32_t(out[1]) << 8 | char32_t(out[2]) << 16 |
           char32_t(out[3]) << 24;
  }

 private:
  bool valid() const { return descriptor_ != iconv_t(-1); }
  iconv_t descriptor_;
};

Converter& converter() {
  static Converter instance;
  return instance;
}

}  // namespace

std::vector<TextChar> decodeText(std::string_view text) {
  std::vector<TextChar> chars;
  chars.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    TextChar c;
    c.offset = std::uint16_t(i);
    if (IsDBCSLeadByte(byte) && i + 1 < text.size()) {
      c.bytes = 2;
      c.code = converter().convert(text.data() + i, 2);
      i += 2;
    } else if (IsDBCSLeadByte(byte)) {
      c.code = kReplacement;
      ++i;
    } else {
      c.code = byte < 0x80 ? char32_t(byte) : converter().convert(text.data() + i, 1);
      ++i;
    }
    chars.push_back(c);
  }
  return chars;
}

std::string_view programText(const char* text, int count) {
  if (!text) return {};
  std::string_view whole = count < 0 ? std::string_view(text)
                                     : std::string_view(text, std::size_t(count));
  // The platform's counts are 16-bit; so are the offsets kept for each character.
  return whole.substr(0, 0xFFFF);
}

}  // namespace gdi
