// UTF-8 to code page 932 through iconv for one typed character. The descriptor is opened per
// character (nobody types faster than iconv_open runs), so no converter state outlives the
// call, and the local copies of the character are wiped: it may be part of a password.
// Input-method composition is left to the host, which hands over finished characters only.
#include "platform/user/controls/typed_text.h"

#include <iconv.h>

#include <cstring>

#include "platform/kernel/code_page.h"

namespace user {

std::string typedCharacterInCodePage(const char* utf8) {
  const std::size_t length = utf8 != nullptr ? std::strlen(utf8) : 0;
  if (length == 0 || length > 4) return {};
  const auto first = static_cast<unsigned char>(utf8[0]);
  if (length == 1) {
    if (first < 0x20 || first >= 0x7F) return {};
    return std::string(1, char(first));
  }
  iconv_t descriptor = iconv_open("CP932", "UTF-8");
  if (descriptor == iconv_t(-1)) return {};
  char in[4];
  std::memcpy(in, utf8, length);
  char out[4] = {};
  char* inPointer = in;
  char* outPointer = out;
  std::size_t inLeft = length, outLeft = sizeof out;
  const std::size_t result = iconv(descriptor, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(descriptor);
  explicit_bzero(in, sizeof in);
  const std::size_t produced = sizeof out - outLeft;
  const auto lead = static_cast<unsigned char>(out[0]);
  // One whole character in, one or two bytes out, and nothing the converter had to invent.
  const bool whole = result == 0 && inLeft == 0 && produced > 0 && produced <= 2;
  const bool valid = whole && (produced == 2 ? IsDBCSLeadByte(lead)
                                             : lead >= 0x20 && lead != 0x7F && !IsDBCSLeadByte(lead));
  std::string character = valid ? std::string(out, produced) : std::string();
  explicit_bzero(out, sizeof out);
  return character;
}

}  // namespace user
