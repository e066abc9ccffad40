// lstrcmpi, lstrlen and lstrcpy under code page 932, its lead bytes, and local memory blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/kernel/code_page.h"
#include "platform/kernel/live_objects.h"
#include "platform/kernel/local_memory.h"
#include "platform/kernel/strings.h"

namespace {

int sign(int value) { return (value > 0) - (value < 0); }

TEST(Strings, LstrcmpiFoldsAsciiLettersAndComparesDoubleByteCharactersWhole) {
  struct Case {
    LPCSTR first;
    LPCSTR second;
    int expected;  // sign of the result
  };
  const Case cases[] = {
      {"/s", "/S", 0},
      {"-C", "-c", 0},
      {"ScreenSaver.KAVRIN", "SCREENSAVER.kavrin", 0},
      {"/s", "/s ", -1},  // whole texts only: a trailing blank differs
      {"c", "/c", 1},
      {"a", "B", -1},
      {"B", "a", 1},
      {"", "", 0},
      {nullptr, "", 0},
      {"x", nullptr, 1},
      {"a[", "A[", 0},
      {"[", "{", -1},  // only letters fold; '[' and '{' are not a case pair
      {"\x82\x61", "\x82\x41", 1},       // trail bytes are not letters: no folding
      {"\x82\x61q", "\x82\x61Q", 0},     // the letter after the character still folds
      {"\xb1", "\xb1", 0},               // half-width katakana, a single byte
      {"\x82", "\x82\x61", -1},          // a lone lead byte at the end
      {"\x82\x61", "\x82", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first ? c.first : "(null)") + " vs " + (c.second ? c.second : "(null)"));
    EXPECT_EQ(sign(lstrcmpi(c.first, c.second)), c.expected);
    EXPECT_EQ(sign(lstrcmpi(c.second, c.first)), -c.expected);
  }
}

// Each end of the two lead-byte ranges, 0x81 to 0x9F and 0xE0 to 0xFC, and the byte beyond it.
// Before "aa" a lead byte takes the first 'a' as its trail, so only the second is upper-cased.
TEST(Strings, LeadBytesEndExactlyAtTheirRangesBounds) {
  struct Case {
    BYTE byte;
    bool lead;
  };
  const Case cases[] = {{0x80, false}, {0x81, true}, {0x9F, true}, {0xA0, false},
                        {0xDF, false}, {0xE0, true}, {0xFC, true}, {0xFD, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "0x" << std::hex << int(c.byte));
    EXPECT_EQ(IsDBCSLeadByte(c.byte), c.lead);
    char text[] = {char(c.byte), 'a', 'a', '\0'};
    AnsiUpper(text);
    EXPECT_EQ(text[1], c.lead ? 'a' : 'A');
    EXPECT_EQ(text[2], 'A');
  }
}

TEST(Strings, LstrlenCountsBytesAndLstrcpyCopiesWithTheTerminator) {
  EXPECT_EQ(lstrlen("control.ini"), 11);
  EXPECT_EQ(lstrlen("\x82\xa0\x82\xa2"), 4);
  EXPECT_EQ(lstrlen(""), 0);
  EXPECT_EQ(lstrlen(nullptr), 0);

  char buffer[8] = "#######";
  EXPECT_EQ(lstrcpy(buffer, "abc"), buffer);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(buffer[4], '#');
  EXPECT_EQ(lstrcpy(buffer, nullptr), buffer);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(lstrcpy(nullptr, "abc"), nullptr);
}

class LocalMemory : public ::testing::Test {
 protected:
  void SetUp() override { kernel::reset(); }
  void TearDown() override { kernel::reset(); }
};

TEST_F(LocalMemory, ZeroInitClearsAndBlocksAreCountedUntilFreed) {
  // A block freed with junk in it must not come back dirty as a cleared one.
  HLOCAL dirty = LocalAlloc(LMEM_FIXED, 1032);
  std::fill_n(static_cast<BYTE*>(LocalLock(dirty)), 1032, BYTE(0x5A));
  LocalFree(dirty);

  HLOCAL block = LocalAlloc(LPTR, 1032);
  ASSERT_TRUE(block);
  const BYTE* bytes = static_cast<const BYTE*>(LocalLock(block));
  ASSERT_NE(bytes, nullptr);
  EXPECT_TRUE(std::all_of(bytes, bytes + 1032, [](BYTE b) { return b == 0; }));
  EXPECT_EQ(LocalLock(block), bytes);  // fixed: the address never changes
  EXPECT_EQ(LocalUnlock(block), TRUE);
  EXPECT_EQ(LocalUnlock(block), FALSE);
  EXPECT_EQ(kernel::liveObjects(), (kernel::LiveObjects{.localBlocks = 1}));

  EXPECT_FALSE(LocalFree(block));
  EXPECT_EQ(kernel::liveObjects(), kernel::LiveObjects{});
  EXPECT_EQ(LocalLock(block), nullptr);
  EXPECT_EQ(LocalUnlock(block), FALSE);
  EXPECT_EQ(LocalFree(block), block);  // a stale handle comes back: nothing was freed
}

TEST_F(LocalMemory, TheHeapRunsOutAtSixtyFourKilobytesAndRecovers) {
  std::vector<HLOCAL> blocks;
  for (HLOCAL block = LocalAlloc(LPTR, 4096); block; block = LocalAlloc(LPTR, 4096)) blocks.push_back(block);
  EXPECT_EQ(blocks.size(), 16u);
  EXPECT_FALSE(LocalAlloc(LPTR, 1));
  LocalFree(blocks.back());
  EXPECT_TRUE(LocalAlloc(LPTR, 4096));
  EXPECT_FALSE(LocalAlloc(LPTR, 0xFFFF));
}

}  // namespace
