// lstrlen, lstrcpy and lstrcmpi, and the cut-to-capacity copy that LoadString and the profile
// reads share. Null pointers read as empty text instead of faulting.
#include "platform/kernel/strings.h"

#include <cstring>

#include "platform/kernel/code_page.h"

namespace {

// Bytes of the character that starts at offset: 2 for a lead byte with its trail, else 1.
std::size_t characterLength(std::string_view text, std::size_t offset) {
  return IsDBCSLeadByte(BYTE(text[offset])) && offset + 1 < text.size() ? 2 : 1;
}

BYTE foldByte(BYTE byte) { return byte >= 'a' && byte <= 'z' ? BYTE(byte - 'a' + 'A') : byte; }

std::string_view viewOf(LPCSTR text) { return std::string_view(text == nullptr ? "" : text); }

}  // namespace

int lstrlen(LPCSTR text) { return int(viewOf(text).size()); }

LPSTR lstrcpy(LPSTR destination, LPCSTR source) {
  if (destination == nullptr) return nullptr;
  std::string_view text = viewOf(source);
  std::memmove(destination, text.data(), text.size());
  destination[text.size()] = '\0';
  return destination;
}

int lstrcmpi(LPCSTR first, LPCSTR second) { return kernel::compareIgnoringCase(viewOf(first), viewOf(second)); }

namespace kernel {

int compareIgnoringCase(std::string_view first, std::string_view second) {
  std::size_t offset = 0;
  while (offset < first.size() && offset < second.size()) {
    std::size_t length = characterLength(first, offset);
    for (std::size_t i = 0; i < length && offset + i < second.size(); ++i) {
      BYTE a = BYTE(first[offset + i]);
      BYTE b = BYTE(second[offset + i]);
      if (length == 1) {
        a = foldByte(a);
        b = foldByte(b);
      }
      if (a != b) return a < b ? -1 : 1;
    }
    offset += length;
  }
  if (first.size() == second.size()) return 0;
  return first.size() < second.size() ? -1 : 1;
}

int copyCut(std::string_view text, LPSTR buffer, int capacity) {
  if (buffer == nullptr || capacity <= 0) return 0;
  std::size_t limit = std::size_t(capacity - 1);
  std::size_t copied = 0;
  while (copied < text.size()) {
    std::size_t length = characterLength(text, copied);
    if (copied + length > limit) break;
    copied += length;
  }
  if (copied > 0) std::memcpy(buffer, text.data(), copied);
  buffer[copied] = '\0';
  return int(copied);
}

}  // namespace kernel
