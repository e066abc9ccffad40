/*
 * Tests how an icon file is split into a group directory, in the form a resource holds it, and
 * separate images with their ids. Both tests build on the same small hand-made file, and the
 * second varies its fields or its length.
 */
#include <gtest/gtest.h>

#include <vector>

#include "resources/icon_group.h"

namespace {

// An icon file with one 32 x 32 image of `imageBytes` bytes, its entry pointing `offset` in
// and giving the image's size as `declared`.
std::vector<BYTE> IconFile(std::uint32_t imageBytes, std::uint32_t offset,
                           std::uint32_t declared) {
  std::vector<BYTE> file = {0, 0, 1, 0, 1, 0,                      // reserved, type 1, one image
                            32, 32, 0, 0, 1, 0, 8, 0,              // 32 x 32, 1 plane, 8 bits
                            BYTE(declared), BYTE(declared >> 8), 0, 0,
                            BYTE(offset), BYTE(offset >> 8), 0, 0};
  for (std::uint32_t i = 0; i < imageBytes; ++i) file.push_back(BYTE(0xA0 + i));
  return file;
}

TEST(SplitIconFile, GivesTheGroupDirectoryWithResourceIdsAndTheImages) {
  const std::vector<BYTE> file = IconFile(5, 22, 5);
  const IconGroup group = SplitIconFile(file, 7);
  // The 16-byte file entry becomes 14 bytes: the size 5 is kept, and the 4-byte offset gives way
  // to the 2-byte id 7.
  const std::vector<BYTE> directory = {0, 0, 1, 0, 1, 0, 32, 32, 0, 0, 1, 0, 8, 0, 5, 0, 0, 0, 7, 0};
  EXPECT_EQ(group.directory, directory);
  ASSERT_EQ(group.images.size(), 1u);
  EXPECT_EQ(group.images[0].id, 7);
  EXPECT_EQ(std::vector<BYTE>(group.images[0].bytes.begin(), group.images[0].bytes.end()),
            (std::vector<BYTE>{0xA0, 0xA1, 0xA2, 0xA3, 0xA4}));
}

TEST(SplitIconFile, RejectsWhatIsNotAnIconFileOrPointsOutsideIt) {
  std::vector<BYTE> cursor = IconFile(5, 22, 5);
  cursor[2] = 2;  // a cursor file
  std::vector<BYTE> shortEntries = IconFile(5, 22, 5);
  shortEntries.resize(12);
  // The file is 22 + 5 = 27 bytes long, so an image at 23, or one of 6 bytes at 22, ends at 28,
  // one past the end.
  for (const std::vector<BYTE>& file :
       {IconFile(5, 23, 5), IconFile(5, 0xFFFF, 5), IconFile(5, 22, 6), cursor, shortEntries,
        std::vector<BYTE>{}}) {
    const IconGroup group = SplitIconFile(file, 1);
    EXPECT_TRUE(group.directory.empty());
    EXPECT_TRUE(group.images.empty());
  }
}

}  // namespace
