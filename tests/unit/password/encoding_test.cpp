#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "password/encoding.h"
#include "platform/kernel/code_page.h"

namespace {

std::string Encoded(std::string text) {
  char buffer[32] = {};
  std::memcpy(buffer, text.data(), text.size());
  EncodePassword(buffer);
  return std::string(buffer);
}

std::string Bytes(std::initializer_list<unsigned> values) {
  std::string s;
  for (unsigned v : values) s.push_back(char(v));
  return s;
}

TEST(IsStorableByte, HoldsForExactlyThe189ListedValues) {
  // The ranges of byte values a stored password is made of, and the three that the file's
  // syntax reserves (a key's '=' and a section's brackets).
  struct Range {
    int first, last;
    bool storable;
  };
  const Range ranges[] = {
      {0x00, 0x20, false},  // control characters and the blank
      {0x21, 0x3C, true},   {0x3D, 0x3D, false}, {0x3E, 0x5A, true}, {0x5B, 0x5B, false},
      {0x5C, 0x5C, true},   {0x5D, 0x5D, false}, {0x5E, 0x7E, true},
      {0x7F, 0x90, false},
      {0x91, 0x92, true},   // the two single quotation marks
      {0x93, 0x9F, false},
      {0xA0, 0xFF, true},
  };
  int count = 0, next = 0;
  for (const Range& range : ranges) {
    SCOPED_TRACE(testing::Message() << std::hex << "0x" << range.first << " to 0x" << range.last);
    EXPECT_EQ(range.first, next) << "the ranges cover every byte once";
    for (int b = range.first; b <= range.last; ++b) {
      EXPECT_EQ(IsStorableByte(std::uint8_t(b)), range.storable) << b;
      count += IsStorableByte(std::uint8_t(b));
    }
    next = range.last + 1;
  }
  EXPECT_EQ(next, 0x100);
  EXPECT_EQ(count, 189);
}

TEST(ScrambleStep, KeepsTheResultOnlyWhenStorable) {
  EXPECT_EQ(ScrambleStep(0x41, 0x03), 0x42);
  EXPECT_EQ(ScrambleStep(0x6B, 0x69), 0x6B) << "0x02 is not storable";
  EXPECT_EQ(ScrambleStep(0x41, 0x100), 0x41) << "only the low 8 bits take part";
  EXPECT_EQ(ScrambleStep(0x41, 0x103), 0x42);
}

TEST(EncodePassword, WorkedExamplesAndEdgeCases) {
  struct Case {
    std::string typed;
    std::string stored;
  };
  const Case cases[] = {
      {"abc", "kiC"},
      {"ABC", "kiC"},
      {"a", Bytes({0x6A})},
      {"", ""},
      {Bytes({0x0A}), Bytes({0x0A})},
      {Bytes({0x17}), Bytes({0x17})},
      // Longer texts, where steps are refused and the order of the three steps shows.
      {"password", Bytes({0x49, 0x33, 0x39, 0x58, 0x68, 0x66, 0x4D, 0x39})},
      {"secret", Bytes({0x39, 0x6A, 0x2F, 0x6C, 0x3E, 0x7B})},
      {"hello world", Bytes({0x24, 0x46, 0x6A, 0x62, 0x4D, 0x25, 0x62, 0x35, 0x7A, 0x28, 0x64})},
      // Half-width katakana have no case; a double-byte character's trail byte is not a letter.
      {Bytes({0xB1, 0xB2}), Bytes({0xB1, 0xB3})},
      {Bytes({0x82, 0x61, 0x7A}), Bytes({0xD9, 0x72, 0xBB})},
  };
  for (const Case& c : cases) EXPECT_EQ(Encoded(c.typed), c.stored) << c.typed;
}

TEST(EncodePassword, KeepsLengthAndMakesNoNewControlBytes) {
  // Every storable-only text of up to 20 bytes stays storable, and nothing at 0x20 or below
  // appears where there was none.
  std::uint32_t seed = 12345;
  for (int round = 0; round < 2000; ++round) {
    char buffer[21] = {};
    const int length = 1 + round % 20;
    for (int i = 0; i < length; ++i) {
      do {
        seed = seed * 1103515245u + 12345u;
        buffer[i] = char(seed >> 16);
      } while (!IsStorableByte(std::uint8_t(buffer[i])));
    }
    EncodePassword(buffer);
    ASSERT_EQ(int(std::strlen(buffer)), length);
    for (int i = 0; i < length; ++i) EXPECT_TRUE(IsStorableByte(std::uint8_t(buffer[i])));
  }
}

TEST(EncodePassword, IsRepeatableAndLeavesDoubleByteCharactersWhole) {
  EXPECT_EQ(Encoded("secret pass"), Encoded("SECRET PASS"));
  // A double-byte character whose trail byte looks like a lower-case letter is not
  // upper-cased, so it encodes differently from the same bytes with that byte upper-cased.
  EXPECT_NE(Encoded(Bytes({0x82, 0x61})), Encoded(Bytes({0x82, 0x41})));
  EXPECT_EQ(Encoded("x"), Encoded("X"));
}

TEST(AnsiUpper, UpperCasesOnlyTheLettersAToZ) {
  struct Case {
    std::string text;
    std::string upper;
  };
  const Case cases[] = {
      {"abc xyz 09 @[`{", "ABC XYZ 09 @[`{"},
      {Bytes({0xE0, 0xE9, 0xFF, 0xB1, 0xDF}), Bytes({0xE0, 0xE9, 0xFF, 0xB1, 0xDF})},
      {Bytes({0x82, 0x61, 'a'}), Bytes({0x82, 0x61, 'A'})},  // the trail byte stays
      {Bytes({'a', 0x9F}), Bytes({'A', 0x9F})},              // a lead byte at the very end
      {"", ""},
  };
  for (const Case& c : cases) {
    char buffer[16] = {};
    std::memcpy(buffer, c.text.data(), c.text.size());
    EXPECT_EQ(AnsiUpper(buffer), buffer);
    EXPECT_EQ(std::string(buffer), c.upper);
  }
}

}  // namespace
