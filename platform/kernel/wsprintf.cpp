// The formatter behind wsprintf. A '%' followed by anything but a known form writes that
// character, so "%%" gives "%".
#include "platform/kernel/wsprintf.h"

#include <algorithm>
#include <string>

namespace {

// Builds the formatted text in a string and copies it to the caller's buffer in one go. formatText
// walks the format: plain bytes are copied, and at each '%' parseField reads the field, render
// turns the next argument into sign and body, and formatText pads them. The buffer's size is not
// known here, so it must hold the result and its terminator, at most 1024 bytes.
constexpr std::size_t kOutputLimit = 1024;

struct Field {
  bool leftAlign = false;
  bool zeroPad = false;
  std::size_t width = 0;
  bool isLong = false;
  char type = '\0';
};

// Parses the field after '%'; returns the position after its type character.
const char* parseField(const char* cursor, Field& field) {
  for (;; ++cursor) {
    if (*cursor == '-') {
      field.leftAlign = true;
    } else if (*cursor == '0') {
      // A leading zero is a flag, not part of the width: "%010d" means zero padding and width 10.
      field.zeroPad = true;
    } else {
      break;
    }
  }
  while (*cursor >= '0' && *cursor <= '9') {
    // Clamping at each digit keeps a long width from overflowing; 99999 ends as 1024.
    field.width = std::min<std::size_t>(field.width * 10 + std::size_t(*cursor - '0'), kOutputLimit);
    ++cursor;
  }
  if (*cursor == 'l') {
    field.isLong = true;
    ++cursor;
  }
  field.type = *cursor;
  // Stays on the terminator so that the caller does not step past the end of the format.
  return *cursor == '\0' ? cursor : cursor + 1;
}

std::string digitsOf(std::uint32_t value, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  // Runs at least once, so 0 gives "0" rather than an empty text.
  do {
    text.insert(text.begin(), digits[value % base]);
    value /= base;
  } while (value != 0);
  return text;
}

// The field's text before padding: sign and digits for numbers, the bytes for %s and %c.
// Returns false for a type that is not a form.
bool render(const Field& field, const kernel::FormatArgument& argument, std::string& sign, std::string& body) {
  // Without 'l' only the low 16 bits count: 65537 prints as 1 with %u, and 40000 as -25536 with
  // %d.
  std::uint32_t bits = field.isLong ? std::uint32_t(argument.bits) : std::uint16_t(argument.bits);
  switch (field.type) {
    case 'd':
    case 'i': {
      std::int32_t value = field.isLong ? std::int32_t(bits) : std::int16_t(bits);
      if (value < 0) sign = "-";
      // Negates as unsigned because -2147483648 has no positive counterpart in 32 bits.
      body = digitsOf(value < 0 ? 0u - std::uint32_t(value) : std::uint32_t(value), 10, false);
      return true;
    }
    case 'u':
      body = digitsOf(bits, 10, false);
      return true;
    case 'x':
    case 'X':
      body = digitsOf(bits, 16, field.type == 'X');
      return true;
    case 'c':
      body.assign(1, char(argument.bits));
      return true;
    case 's':
      if (argument.text != nullptr) body = argument.text;
      return true;
    default:
      return false;
  }
}

}  // namespace

namespace kernel {

int formatText(LPSTR buffer, LPCSTR format, std::span<const FormatArgument> arguments) {
  if (buffer == nullptr) return 0;
  std::string out;
  std::size_t next = 0;
  const char* cursor = format == nullptr ? "" : format;
  while (*cursor != '\0') {
    if (*cursor != '%') {
      out += *cursor++;
      continue;
    }
    Field field;
    cursor = parseField(cursor + 1, field);
    if (field.type == '\0') break;
    std::string sign;
    std::string body;
    FormatArgument argument = next < arguments.size() ? arguments[next] : FormatArgument();
    // An unknown form takes no argument: next advances only after a successful render, so "%%"
    // leaves the following field its value.
    if (!render(field, argument, sign, body)) {
      out += field.type;
      continue;
    }
    ++next;
    std::size_t used = sign.size() + body.size();
    std::size_t padding = field.width > used ? field.width - used : 0;
    bool number = field.type != 's' && field.type != 'c';
    if (field.leftAlign) {
      out += sign + body + std::string(padding, ' ');
    } else if (field.zeroPad && number) {
      // Zeros go between sign and digits: -42 with "%05d" gives "-0042".
      out += sign + std::string(padding, '0') + body;
    } else {
      out += std::string(padding, ' ') + sign + body;
    }
    if (out.size() >= kOutputLimit) break;
  }
  if (out.size() > kOutputLimit - 1) out.resize(kOutputLimit - 1);
  out.copy(buffer, out.size());
  buffer[out.size()] = '\0';
  return int(out.size());
}

}  // namespace kernel
