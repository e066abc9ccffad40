// wsprintf: each form with 16-bit and 32-bit sizes, width and flags, and the output limit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/kernel/wsprintf.h"

namespace {

// Without 'l' the low 16 bits are taken and then read as signed or unsigned: 32768 is 0x8000,
// which %d shows as -32768, and 0x12345 keeps 0x2345. The width counts the sign, and zeros go
// between sign and digits, so -42 in "%05d" is "-0042".
TEST(Wsprintf, EachFormWithItsSizeWidthAndFlags) {
  struct Case {
    const char* format;
    // Built implicitly from the numbers, characters and texts in the table. A row whose format has
    // no field still passes one, which is ignored.
    kernel::FormatArgument argument;
    const char* expected;
  };
  const Case cases[] = {
      {"%u", UINT(1), "1"},
      {"%u", 65535, "65535"},
      {"%u", 65536, "0"},  // without 'l' only 16 bits are read
      {"%u", -1, "65535"},
      {"%d", -1, "-1"},
      {"%d", 32767, "32767"},
      {"%d", 32768, "-32768"},
      {"%i", -123, "-123"},
      {"%x", 255, "ff"},
      {"%X", 0xBEEF, "BEEF"},
      {"%x", 0x12345, "2345"},
      {"%lu", 4294967295u, "4294967295"},
      {"%lu", 70000, "70000"},
      {"%ld", -100000, "-100000"},
      {"%ld", 0x80000000u, "-2147483648"},
      {"%lx", 0xDEADBEEFu, "deadbeef"},
      {"%lX", 0xDEADBEEFu, "DEADBEEF"},
      {"%5u", 42, "   42"},
      {"%-5u|", 42, "42   |"},
      {"%05u", 42, "00042"},
      {"%05d", -42, "-0042"},
      {"%-05d|", 7, "7    |"},  // '-' wins over '0'
      {"%2u", 12345, "12345"},   // a width never cuts
      {"%04x", 0xA, "000a"},
      {"%s", "WAVE", "WAVE"},
      {"%8s", "ab", "      ab"},
      {"%-4s|", "ab", "ab  |"},
      {"%08s", "ab", "      ab"},  // texts pad with blanks
      {"%s", nullptr, ""},
      {"%c", 'A', "A"},
      {"%3c", 'A', "  A"},
      {"100%%", 0, "100%"},
      {"%q", 0, "q"},  // not a form: the character itself
      {"tail%", 0, "tail"},
      {"%u", kernel::FormatArgument(), "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    char buffer[64];
    int written = wsprintf(buffer, c.format, c.argument);
    EXPECT_STREQ(buffer, c.expected);
    EXPECT_EQ(written, int(std::strlen(c.expected)));
  }
}

TEST(Wsprintf, ArgumentsAreTakenInOrderAndMissingOnesReadAsZeroOrEmpty) {
  char buffer[64];
  const char* expected = "[ScreenSaver.KAVRIN] WAVE=1 (-2, 10000, z)";
  EXPECT_EQ(wsprintf(buffer, "[%s] %s=%u (%d, %lx, %c)", "ScreenSaver.KAVRIN", "WAVE", UINT(1), -2, 0x10000L, 'z'),
            int(std::strlen(expected)));
  EXPECT_STREQ(buffer, expected);
  // One argument for three fields: the missing text reads as empty and the missing number as 0,
  // which gives 4 bytes.
  EXPECT_EQ(wsprintf(buffer, "%u|%s|%d", 5), 4);
  EXPECT_STREQ(buffer, "5||0");
  EXPECT_EQ(wsprintf(buffer, "no fields"), 9);
  EXPECT_STREQ(buffer, "no fields");
}

TEST(Wsprintf, OutputStopsAtTheLimitOf1024BytesWithTheTerminator) {
  std::string longText(2000, 'x');
  // Longer than the 2001 bytes that the uncut text would need, so output past the limit would land
  // in the '#' filling and be seen.
  char buffer[2048];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(wsprintf(buffer, "%s", longText.c_str()), 1023);
  EXPECT_EQ(std::strlen(buffer), 1023u);
  // The terminator is at index 1023, so index 1024 is the first byte that must stay untouched.
  EXPECT_EQ(buffer[1024], '#');

  std::memset(buffer, '#', sizeof buffer);
  // Padding counts towards the limit as well: the field asks for 4999 blanks before its digit, and
  // the cut falls among them.
  EXPECT_EQ(wsprintf(buffer, "%5000u", 1), 1023);
  EXPECT_EQ(buffer[1024], '#');
  EXPECT_EQ(wsprintf(nullptr, "%u", 1), 0);
}

}  // namespace
