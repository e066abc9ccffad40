// wsprintf with the forms %u %d %i %x %X %s %c and %lu %ld %li %lx %lX, a width and the '-'
// and '0' flags. Integers are 16-bit unless the 'l' size says 32; the output stops at the
// platform's 1024 bytes with the terminator. Precision and '#' are left out: nothing uses them.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/types.h"

namespace kernel {

// One argument as the formatter sees it: an integer's bits or a text. The caller's type never
// decides the width read; the format does, as on the platform.
struct FormatArgument {
  std::uint64_t bits = 0;
  const char* text = nullptr;

  constexpr FormatArgument() = default;
  template <std::integral T>
  constexpr FormatArgument(T value) : bits(std::uint64_t(value)) {}
  constexpr FormatArgument(const char* value) : text(value) {}
  constexpr FormatArgument(std::nullptr_t) {}
};

int formatText(LPSTR buffer, LPCSTR format, std::span<const FormatArgument> arguments);

}  // namespace kernel

// Returns the bytes written, the terminator not counted. A missing argument reads as 0 or as
// the empty text.
template <class... Arguments>
int wsprintf(LPSTR buffer, LPCSTR format, Arguments... arguments) {
  const kernel::FormatArgument list[] = {kernel::FormatArgument(arguments)..., kernel::FormatArgument()};
  return kernel::formatText(buffer, format, std::span(list, sizeof...(Arguments)));
}
