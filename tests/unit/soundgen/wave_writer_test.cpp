/*
 * Encodes short sample lists and inspects the resulting bytes, covering the sizes in the header
 * and the byte order of the data.
 */
#include "tools/soundgen/wave_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::uint32_t u32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

TEST(WaveWriter, EmptyInputIsAHeaderWithAnEmptyDataChunk) {
  const std::vector<std::uint8_t> image = soundgen::encodeWave({});
  // Stops the test before the reads below, which go up to byte 43, could leave the buffer.
  ASSERT_EQ(image.size(), 44u);
  EXPECT_EQ(u32At(image, 4), 36u);
  EXPECT_EQ(std::memcmp(&image[36], "data", 4), 0);
  EXPECT_EQ(u32At(image, 40), 0u);
}

TEST(WaveWriter, SamplesFollowTheHeaderLittleEndianInTwosComplement) {
  // The values cover both signs, both extremes and a number with two different bytes, 0x1234,
  // which must be stored as 0x34 0x12.
  const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768, 0x1234};
  const std::vector<std::uint8_t> image = soundgen::encodeWave(samples);
  ASSERT_EQ(image.size(), 44u + 12u);
  EXPECT_EQ(u32At(image, 4), 36u + 12u);
  EXPECT_EQ(u32At(image, 40), 12u);
  const std::vector<std::uint8_t> data(image.begin() + 44, image.end());
  const std::vector<std::uint8_t> expected{0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF,
                                           0xFF, 0x7F, 0x00, 0x80, 0x34, 0x12};
  EXPECT_EQ(data, expected);
}

TEST(WaveWriter, OddSampleCountsKeepTheRiffSizeConsistent) {
  // Three samples take 6 bytes, an even number, so no RIFF padding byte is needed: the file has 50
  // bytes and its size field says 42.
  const std::vector<std::int16_t> samples(3, 7);
  const std::vector<std::uint8_t> image = soundgen::encodeWave(samples);
  EXPECT_EQ(u32At(image, 4), image.size() - 8);
  EXPECT_EQ(u32At(image, 40), 6u);
}

}  // namespace
