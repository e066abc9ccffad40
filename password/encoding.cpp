/*
 * Turns a password into its stored form by mixing each byte with the length, its position or an
 * edge value, and a neighbour's scrambled byte.
 */
#include "password/encoding.h"

#include "platform/kernel/kernel.h"

namespace {

// Mixed into the edge byte of each pass in place of a position and a neighbour.
constexpr int kEdgeValue = 0x2A;

}  // namespace

bool IsStorableByte(std::uint8_t byte) {
  if (byte <= 0x20) return false;
  if (byte <= 0x7E) return byte != '=' && byte != '[' && byte != ']';
  if (byte <= 0x90) return false;
  if (byte <= 0x92) return true;  // the two single quotation marks
  return byte >= 0xA0;
}

std::uint8_t ScrambleStep(std::uint8_t byte, int value) {
  const std::uint8_t mixed = std::uint8_t(byte ^ (value & 0xFF));
  // 'Z' mixed with 1 would give '[', so it stays 'Z'. Zero is refused too, which keeps the length
  // unchanged.
  return IsStorableByte(mixed) ? mixed : byte;
}

void ScramblePassword(char* text) {
  auto* s = reinterpret_cast<std::uint8_t*>(text);
  const int n = lstrlen(text);
  if (n == 0) return;

  for (int i = 0; i < n; ++i) {
    std::uint8_t w = ScrambleStep(s[i], n);
    if (i == 0) {
      w = ScrambleStep(w, kEdgeValue);
    } else {
      w = ScrambleStep(w, i);
      w = ScrambleStep(w, s[i - 1]);
    }
    s[i] = w;
  }
  // A single byte is finished here: 'A' becomes '@' with length 1, then 'j' with the edge value.
  if (n == 1) return;

  for (int i = n - 1; i >= 0; --i) {
    std::uint8_t w = ScrambleStep(s[i], n);
    if (i == n - 1) {
      w = ScrambleStep(w, kEdgeValue);
    } else {
      w = ScrambleStep(w, i);
      w = ScrambleStep(w, s[i + 1]);
    }
    s[i] = w;
  }
}

void EncodePassword(char* text) {
  AnsiUpper(text);
  ScramblePassword(text);
}
