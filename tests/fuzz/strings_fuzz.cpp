// The code-page-932 text calls on any bytes: LoadString and the cut to a buffer's capacity
// that it shares with the profile reads, lstrcmpi and AnsiUpper. Every text and buffer is a
// heap block of exactly its size, so a read or write past it is caught; the checks prove that
// no double-byte character is split by a cut or has its trail byte folded.
//
// Input: the capacity (16-bit, little-endian, signed), then two texts split at the first NUL.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/kernel/code_page.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resources.h"
#include "platform/kernel/strings.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr UINT kStringId = 7;

// A module whose one string is the text under test; the entry is pointed at each input.
StringEntry moduleStrings[] = {{kStringId, ""}};

HINSTANCE fuzzModule() {
  static const HINSTANCE instance = registerModule(ModuleDescription{"FUZZSTR", {}, {}, moduleStrings, {}});
  return instance;
}

// A NUL-terminated copy of text in a block of exactly its size.
std::unique_ptr<char[]> copyOf(std::string_view text) {
  auto out = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(out.get(), text.data(), text.size());
  return out;
}

// Bytes of the character at offset: a lead byte takes the byte after it, if there is one.
std::size_t characterLength(std::string_view text, std::size_t offset) {
  return IsDBCSLeadByte(BYTE(text[offset])) && offset + 1 < text.size() ? 2 : 1;
}

int sign(int value) { return (value > 0) - (value < 0); }

// What a cut to capacity must give: a terminated prefix of whole characters, as long as fits.
void checkCut(std::string_view text, const char* buffer, int capacity, int copied) {
  if (capacity <= 0) {
    FUZZ_CHECK(copied == 0);
    return;
  }
  std::size_t limit = std::size_t(capacity - 1);
  FUZZ_CHECK(copied >= 0 && std::size_t(copied) <= limit && buffer[copied] == '\0');
  FUZZ_CHECK(std::memcmp(buffer, text.data(), std::size_t(copied)) == 0);
  std::size_t boundary = 0;
  while (boundary < std::size_t(copied)) boundary += characterLength(text, boundary);
  FUZZ_CHECK(boundary == std::size_t(copied));
  FUZZ_CHECK(boundary == text.size() || boundary + characterLength(text, boundary) > limit);
}

void checkLoadString(std::string_view text, int capacity) {
  auto source = copyOf(text);
  moduleStrings[0].text = source.get();
  auto buffer = std::make_unique<char[]>(std::size_t(std::max(capacity, 0)));
  checkCut(text, buffer.get(), capacity,
           LoadString(fuzzModule(), kStringId, buffer.get(), capacity));
  moduleStrings[0].text = "";
  FUZZ_CHECK(LoadString(fuzzModule(), kStringId + 1, buffer.get(), capacity) == 0);
  FUZZ_CHECK(capacity <= 0 || buffer[0] == '\0');
}

void checkCopyCut(std::string_view bytes, int capacity) {
  auto buffer = std::make_unique<char[]>(std::size_t(std::max(capacity, 0)));
  checkCut(bytes, buffer.get(), capacity, kernel::copyCut(bytes, buffer.get(), capacity));
}

// Only single-byte a to z change, each to its capital; double-byte characters stay whole.
std::unique_ptr<char[]> checkAnsiUpper(std::string_view text) {
  auto upper = copyOf(text);
  FUZZ_CHECK(AnsiUpper(upper.get()) == upper.get());
  FUZZ_CHECK(std::strlen(upper.get()) == text.size());
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = characterLength(text, at);
    char c = text[at];
    char expected = length == 1 && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    FUZZ_CHECK(upper[at] == expected);
    if (length == 2) FUZZ_CHECK(upper[at + 1] == text[at + 1]);
    at += length;
  }
  return upper;
}

// lstrcmpi orders as the byte values of the two texts upper-cased, and is antisymmetric.
void checkCompare(std::string_view first, std::string_view second) {
  auto a = copyOf(first);
  auto b = copyOf(second);
  auto upperA = checkAnsiUpper(first);
  auto upperB = checkAnsiUpper(second);
  int order = sign(lstrcmpi(a.get(), b.get()));
  FUZZ_CHECK(order == sign(std::string_view(upperA.get()).compare(upperB.get())));
  FUZZ_CHECK(order == -sign(lstrcmpi(b.get(), a.get())));
  FUZZ_CHECK(lstrcmpi(a.get(), a.get()) == 0);
  FUZZ_CHECK(order == sign(kernel::compareIgnoringCase(first, second)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  int capacity = std::int16_t(data[0] | (data[1] << 8));
  std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::string_view first = bytes.substr(0, bytes.find('\0'));
  std::string_view rest = bytes.substr(std::min(first.size() + 1, bytes.size()));
  std::string_view second = rest.substr(0, rest.find('\0'));

  checkLoadString(first, capacity);
  checkCopyCut(bytes, capacity);
  checkCompare(first, second);

  // Texts with NULs inside, as the profile reads pass them, still compare antisymmetrically.
  std::string_view front = bytes.substr(0, bytes.size() / 2);
  std::string_view back = bytes.substr(bytes.size() / 2);
  FUZZ_CHECK(sign(kernel::compareIgnoringCase(front, back)) ==
             -sign(kernel::compareIgnoringCase(back, front)));
  FUZZ_CHECK(kernel::compareIgnoringCase(front, front) == 0);
  return 0;
}
