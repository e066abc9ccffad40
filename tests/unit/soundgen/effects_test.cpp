// The four finished effects, checked by reading back the bytes the generator writes.
#include "tools/soundgen/effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads little-endian, low byte first: 0x22 0x56 gives 0x5622, which is 22050. There is no bounds
// check, so at + 1 must lie inside the buffer.
std::uint16_t u16At(const Bytes& b, std::size_t at) {
  return std::uint16_t(b[at] | b[at + 1] << 8);
}
// The top byte is made unsigned before the shift, because as a promoted int a value of 0x80 or
// more would be shifted into the sign bit.
std::uint32_t u32At(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
std::string idAt(const Bytes& b, std::size_t at) {
  return std::string(b.begin() + at, b.begin() + at + 4);
}

// Assumes a 44-byte header, so SOUND1 with 36504 data bytes yields 18252 samples. An image shorter
// than the header would wrap the unsigned subtraction and ask for a huge vector.
std::vector<std::int16_t> samplesOf(const Bytes& image) {
  std::vector<std::int16_t> samples((image.size() - 44) / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = std::int16_t(u16At(image, 44 + 2 * i));
  return samples;
}

struct Expected {
  const char* name;
  std::uint32_t dataBytes;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Expected& expected, std::ostream* os) { *os << expected.name; }

class EffectTest : public testing::TestWithParam<Expected> {
 protected:
  // Looks the effect up by name, so the order of the list does not matter, and renders it anew for
  // each test. A failed assertion here keeps the test body from running on an empty image. The
  // size check must come before samplesOf, which relies on it.
  void SetUp() override {
    const auto all = soundgen::effects();
    const auto found = std::find_if(all.begin(), all.end(), [&](const soundgen::Effect& e) {
      return std::string(e.name) == GetParam().name;
    });
    ASSERT_NE(found, all.end());
    image_ = soundgen::renderWave(*found);
    ASSERT_GE(image_.size(), 44u);
    samples_ = samplesOf(image_);
  }

  Bytes image_;
  std::vector<std::int16_t> samples_;
};

TEST_P(EffectTest, IsOneRiffWaveOfPcmMono22050With16BitSamples) {
  EXPECT_EQ(idAt(image_, 0), "RIFF");
  // The RIFF size leaves out its own id and size field, 8 bytes in all: 36540 for SOUND1, whose
  // file is 36548 bytes long.
  EXPECT_EQ(u32At(image_, 4), image_.size() - 8);
  EXPECT_EQ(idAt(image_, 8), "WAVE");
  EXPECT_EQ(idAt(image_, 12), "fmt ");
  EXPECT_EQ(u32At(image_, 16), 16u);
  EXPECT_EQ(u16At(image_, 20), 1u);      // PCM
  EXPECT_EQ(u16At(image_, 22), 1u);      // mono
  EXPECT_EQ(u32At(image_, 24), 22050u);  // samples per second
  EXPECT_EQ(u32At(image_, 28), 44100u);  // bytes per second
  EXPECT_EQ(u16At(image_, 32), 2u);      // block alignment
  EXPECT_EQ(u16At(image_, 34), 16u);     // bits per sample
  EXPECT_EQ(idAt(image_, 36), "data");
  EXPECT_EQ(u32At(image_, 40), GetParam().dataBytes);
  // The data chunk is the last thing in the file.
  EXPECT_EQ(image_.size(), 44u + GetParam().dataBytes);
}

TEST_P(EffectTest, PeaksNearMinusThreeDecibelsWithoutReachingFullScale) {
  int peak = 0;
  for (std::int16_t s : samples_) peak = std::max(peak, std::abs(int(s)));
  // Three decibels below full scale is about 23200. The limits of 26213 and 16383 allow roughly 2
  // to 6 dB below it.
  EXPECT_LT(peak, int(0.8 * 32767));
  EXPECT_GT(peak, int(0.5 * 32767));
}

TEST_P(EffectTest, FadesInFromAndOutToSilence) {
  // Over the outermost millisecond a click would show as a large sample.
  constexpr std::size_t kEdge = 22;
  constexpr int kNearZero = 300;  // about 1 % of full scale
  // With more than 44 samples the two 22-sample edges cannot overlap, and the indexing from either
  // end stays in range.
  ASSERT_GT(samples_.size(), 2 * kEdge);
  EXPECT_EQ(samples_.front(), 0);
  EXPECT_EQ(samples_.back(), 0);
  for (std::size_t i = 0; i < kEdge; ++i) {
    EXPECT_LE(std::abs(int(samples_[i])), kNearZero) << "sample " << i;
    EXPECT_LE(std::abs(int(samples_[samples_.size() - 1 - i])), kNearZero) << "sample -" << i;
  }
}

TEST_P(EffectTest, HasNoDcOffset) {
  double sum = 0.0;
  for (std::int16_t s : samples_) sum += s;
  // The mean may stray by less than about 33 steps of the 16-bit range.
  EXPECT_LT(std::abs(sum / double(samples_.size())), 0.001 * 32767);
}

// Compares a second rendering with the one SetUp made, so noise or drift that is not repeatable
// would show up here.
TEST_P(EffectTest, RendersTheSameBytesEveryTime) {
  const auto all = soundgen::effects();
  const auto found = std::find_if(all.begin(), all.end(), [&](const soundgen::Effect& e) {
    return std::string(e.name) == GetParam().name;
  });
  EXPECT_EQ(soundgen::renderWave(*found), image_);
}

// The byte counts exclude the header. At 44100 bytes per second, 24750 bytes last about 0.56 s.
// The names become test name suffixes, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(AllFour, EffectTest,
                         testing::Values(Expected{"SOUND1", 36504}, Expected{"SOUND2", 24750},
                                         Expected{"SOUND3", 51120}, Expected{"SOUND4", 30576}),
                         [](const testing::TestParamInfo<Expected>& info) {
                           return info.param.name;
                         });

TEST(Effects, AreExactlyTheFourCuesEachWithItsOwnSound) {
  const auto all = soundgen::effects();
  ASSERT_EQ(all.size(), 4u);
  // The lengths differ anyway; the opening of each must differ too, so that no two cues
  // share one recipe.
  constexpr std::size_t kOpening = 6000;
  std::vector<std::vector<std::int16_t>> openings;
  for (const soundgen::Effect& effect : all) {
    const std::vector<std::int16_t> samples = samplesOf(soundgen::renderWave(effect));
    // Guards the iterator arithmetic below. The shortest effect, SOUND2, has 12375 samples, well
    // over the 6000 compared.
    ASSERT_GE(samples.size(), kOpening);
    openings.emplace_back(samples.begin(), samples.begin() + kOpening);
  }
  // Starting b after a visits each pair once, six in all, and never compares an effect with
  // itself.
  for (std::size_t a = 0; a < openings.size(); ++a)
    for (std::size_t b = a + 1; b < openings.size(); ++b)
      EXPECT_NE(openings[a], openings[b]) << all[a].name << " and " << all[b].name;
}

}  // namespace
