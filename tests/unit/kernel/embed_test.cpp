// kavrin-embed end to end: fixture files embedded by the build come out byte for byte.
#include <gtest/gtest.h>

#include <cstdint>

#include "embed_fixture.h"

namespace {

TEST(Embed, FilesArriveByteForByte) {
  ASSERT_EQ(embed_fixture::kAllBytes.size(), 256u);
  for (std::size_t i = 0; i < 256; ++i) EXPECT_EQ(embed_fixture::kAllBytes[i], i) << i;
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(embed_fixture::kAllBytes.data()) % 16, 0u);
  EXPECT_TRUE(embed_fixture::kEmpty.empty());
}

}  // namespace
