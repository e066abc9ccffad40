/*
 * Checks parseWave and its two helpers, riffImageAt and durationMilliseconds, on RIFF images put
 * together in memory by the wave builder. Accepted images are compared by format fields and sample
 * bytes; refused ones come from a table that feeds a parameterised test, and a last test accepts
 * values right beside the refused ones. The samples of a parsed wave point into the caller's
 * bytes, so a test that reads them keeps its image in a local variable until the end.
 */
#include "platform/mmsystem/wave_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/mmsystem/wave_builder.h"

namespace {

using namespace wave_builder;
using mmsystem::parseWave;

// Copies the samples into a vector, because a view has no comparison with the vectors that ramp
// returns.
std::vector<BYTE> samplesOf(const mmsystem::WaveImage& wave) {
  return {wave.samples.begin(), wave.samples.end()};
}

TEST(WaveFile, Reads16BitMonoAndPointsIntoTheImage) {
  std::vector<BYTE> bytes = pcm16Mono(40);
  auto wave = parseWave(bytes);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->format.channels, 1);
  EXPECT_EQ(wave->format.samplesPerSecond, 22050);
  EXPECT_EQ(wave->format.bitsPerSample, 16);
  // "RIFF" header 12, "fmt " 8 + 16, "data" header 8.
  EXPECT_EQ(wave->samples.data(), bytes.data() + 44);
  EXPECT_EQ(samplesOf(*wave), ramp(40));
}

TEST(WaveFile, Reads8BitStereo) {
  std::vector<BYTE> bytes =
      image({fmt({.channels = 2, .rate = 11025, .bits = 8}), data(ramp(6, 0x80))});
  auto wave = parseWave(bytes);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->format.channels, 2);
  EXPECT_EQ(wave->format.samplesPerSecond, 11025);
  EXPECT_EQ(wave->format.bitsPerSample, 8);
  EXPECT_EQ(samplesOf(*wave), ramp(6, 0x80));
}

TEST(WaveFile, SkipsOddChunksByTheirPadByte) {
  // An odd chunk before "fmt " and one between "fmt " and "data": a walk that missed the pad
  // would land one byte off and find neither.
  std::vector<BYTE> bytes = image({Chunk{.id = "LIST", .body = ramp(3)}, fmt({}),
                                   Chunk{.id = "fact", .body = ramp(5)}, data(ramp(8))});
  auto wave = parseWave(bytes);
  ASSERT_TRUE(wave);
  EXPECT_EQ(samplesOf(*wave), ramp(8));
}

TEST(WaveFile, AcceptsALastOddChunkWithoutItsPad) {
  std::vector<BYTE> bytes =
      image({fmt({.bits = 8}), Chunk{.id = "data", .body = ramp(5), .padded = false}});
  // 12 + 24 + 8 + 5 = 49 bytes: an odd size shows that the builder really left the pad out,
  // without which the test would prove nothing.
  ASSERT_EQ(bytes.size() % 2, 1u);
  auto wave = parseWave(bytes);
  ASSERT_TRUE(wave);
  EXPECT_EQ(samplesOf(*wave), ramp(5));
}

TEST(WaveFile, AcceptsALongerFormatChunk) {
  // The 18-byte form with a zero extra-size field, as many writers emit it.
  auto wave = parseWave(image({fmt({.size = 18}), data(ramp(4))}));
  ASSERT_TRUE(wave);
  // Only the format is read here: the image was a temporary, so the samples would point into
  // memory that is already gone.
  EXPECT_EQ(wave->format.bitsPerSample, 16);
}

TEST(WaveFile, ReadsNothingPastTheRiffSize) {
  std::vector<BYTE> bytes = pcm16Mono(4);
  std::size_t imageSize = bytes.size();
  // Bytes after the image that would make a second, bigger data chunk if they were read.
  std::vector<BYTE> more = image({data(ramp(100))});
  // The first 12 bytes, the second image's own RIFF header, are left out so that its data chunk
  // follows directly. The size in the first header is not updated and still ends before it.
  bytes.insert(bytes.end(), more.begin() + 12, more.end());
  auto wave = parseWave(bytes);
  ASSERT_TRUE(wave);
  EXPECT_EQ(samplesOf(*wave), ramp(4));
  // The size comes from the header alone, so the appended bytes do not count.
  EXPECT_EQ(mmsystem::riffImageAt(bytes.data()).size(), imageSize);
}

TEST(WaveFile, KeepsWholeSampleFramesOnly) {
  // A 16-bit stereo frame takes 4 bytes, so 11 bytes hold two whole frames, 8 bytes, and the last
  // 3 are dropped.
  std::vector<BYTE> bytes = image({fmt({.channels = 2}), data(ramp(11))});
  auto wave = parseWave(bytes);
  ASSERT_TRUE(wave);
  EXPECT_EQ(samplesOf(*wave), ramp(8));
}

TEST(WaveFile, TakesTheFirstDataChunk) {
  std::vector<BYTE> bytes = image({fmt({}), data(ramp(4)), data(ramp(6, 9))});
  auto wave = parseWave(bytes);
  ASSERT_TRUE(wave);
  EXPECT_EQ(samplesOf(*wave), ramp(4));
}

// riffImageAt gets a bare pointer and no length, so the header is its one source for the size.
TEST(WaveFile, RiffImageAtTakesTheSizeFromTheHeader) {
  std::vector<BYTE> bytes = pcm16Mono(10);
  std::span<const BYTE> span = mmsystem::riffImageAt(bytes.data());
  EXPECT_EQ(span.data(), bytes.data());
  EXPECT_EQ(span.size(), bytes.size());
  // Spoils the last letter of the "RIFF" tag; the answer must then be an empty span, not a size
  // read from a header of another kind.
  bytes[3] = 'X';
  EXPECT_TRUE(mmsystem::riffImageAt(bytes.data()).empty());
}

TEST(WaveFile, DurationIsRoundedUp) {
  // 36504 bytes of 16-bit mono at 22050: 18252 frames, 827.7 ms.
  std::vector<BYTE> bytes = pcm16Mono(36504);
  auto wave = parseWave(bytes);
  ASSERT_TRUE(wave);
  EXPECT_EQ(mmsystem::durationMilliseconds(*wave), 828u);
  // 11025 frames of 8-bit stereo at 11025: exactly one second.
  bytes = image({fmt({.channels = 2, .rate = 11025, .bits = 8}), data(ramp(22050))});
  wave = parseWave(bytes);
  ASSERT_TRUE(wave);
  // An exact length must stay as it is: rounding up by adding one to the quotient would give 1001.
  EXPECT_EQ(mmsystem::durationMilliseconds(*wave), 1000u);
}

struct Malformed {
  // Becomes the last part of the test's name, so it must be unique and made of letters and digits.
  std::string name;
  std::vector<BYTE> bytes;
};

// GoogleTest finds this by argument type and prints the name where it would otherwise dump the
// bytes.
void PrintTo(const Malformed& c, std::ostream* out) { *out << c.name; }

std::vector<Malformed> malformedImages() {
  std::vector<Malformed> cases;
  // Takes both by value: a named vector is copied in and can be patched again for the next case,
  // while a temporary is moved.
  auto add = [&](std::string name, std::vector<BYTE> bytes) {
    cases.push_back({std::move(name), std::move(bytes)});
  };
  // 60 bytes: 44 of headers, then 16 of samples. Its RIFF size is 52, which leaves out the tag and
  // the size field itself.
  std::vector<BYTE> good = pcm16Mono(16);

  std::vector<BYTE> bytes = good;
  bytes[0] = 'r';
  add("RiffTagWrong", bytes);
  add("FormTypeNotWave", image({fmt({}), data(ramp(16))}, "AVI "));
  // Cuts inside the form type, after a complete tag and size.
  add("ShorterThanTheRiffHeader", std::vector<BYTE>(good.begin(), good.begin() + 10));
  add("EmptyRiff", image({}));
  bytes = good;
  // Offset 4 holds the RIFF size, which has to cover at least the 4 bytes of the form type.
  setDword(bytes, 4, 3);
  add("RiffSizeBelowTheFormType", bytes);
  bytes = good;
  // Claims 54 where 52 bytes follow, two more than the buffer has.
  setDword(bytes, 4, DWORD(good.size() - 8 + 2));
  add("RiffSizePastTheEnd", bytes);
  add("TruncatedImage", std::vector<BYTE>(good.begin(), good.end() - 5));
  // Only 28 bytes follow the LIST header, its own 4 and the 24 of the data chunk, so a size of 40
  // leaves the image.
  add("ChunkSizePastTheEnd",
      image({fmt({}), Chunk{.id = "LIST", .body = ramp(4), .statedSize = 40}, data(ramp(16))}));
  // In 32-bit arithmetic the end of this chunk, 12 + 8 + 0xFFFFFFF0, wraps round to 4 and would
  // pass a plain comparison with the image size.
  add("ChunkSizeHuge",
      image({Chunk{.id = "LIST", .body = ramp(4), .statedSize = 0xFFFFFFF0}, fmt({}),
             data(ramp(16))}));
  bytes = good;
  // Offset 40 is the size field of "data". It now claims 20 bytes, and the 4 added below do exist
  // in the buffer, but the RIFF size still ends the image at 60.
  setDword(bytes, bytes.size() - 16 - 4, 20);
  bytes.insert(bytes.end(), 4, 0);
  add("DataPastTheRiffSize", bytes);
  add("DataSizePastTheEnd", image({fmt({}), Chunk{.id = "data", .body = ramp(16), .statedSize = 18}}));
  bytes = good;
  bytes.insert(bytes.end(), {'L', 'I', 'S', 'T'});
  // The RIFF size has to grow with the four added bytes; otherwise the walk would end before the
  // lone tag and accept the image.
  setDword(bytes, 4, DWORD(bytes.size() - 8));
  add("ChunkHeaderCutShort", bytes);
  add("MissingFmt", image({data(ramp(16))}));
  add("MissingData", image({fmt({}), Chunk{.id = "LIST", .body = ramp(16)}}));
  add("DataBeforeFmt", image({data(ramp(16)), fmt({})}));
  // Has the accepted sample width of 16 bits, so the format tag has to be what refuses it.
  add("FloatFormat", image({fmt({.tag = 3, .bits = 16}), data(ramp(16))}));
  add("ExtensibleFormat", image({fmt({.tag = 0xFFFE, .size = 40}), data(ramp(16))}));
  add("AdpcmFormat", image({fmt({.tag = 2, .bits = 4, .blockAlign = 256}), data(ramp(16))}));
  // The chunk after the short "fmt " starts with what would read as 16 bits per sample.
  add("FmtTooShort", image({fmt({.size = 14}), Chunk{.id = std::string("\x10\0xx", 4)},
                            data(ramp(16))}));
  add("NoChannels", image({fmt({.channels = 0}), data(ramp(16))}));
  // 18 bytes are three whole frames of three 16-bit channels, and below six of 24-bit mono, so no
  // odd remainder clouds the reason for the refusal.
  add("ThreeChannels", image({fmt({.channels = 3}), data(ramp(18))}));
  add("TwelveBits", image({fmt({.bits = 12, .blockAlign = 2}), data(ramp(16))}));
  add("TwentyFourBits", image({fmt({.bits = 24}), data(ramp(18))}));
  add("RateTooLow", image({fmt({.rate = 999}), data(ramp(16))}));
  add("RateTooHigh", image({fmt({.rate = 192001}), data(ramp(16))}));
  // 2 bytes would fit 16-bit mono; two channels need 4.
  add("BlockAlignWrong", image({fmt({.channels = 2, .blockAlign = 2}), data(ramp(16))}));
  return cases;
}

class MalformedWave : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedWave, IsRefused) { EXPECT_FALSE(parseWave(GetParam().bytes)); }

// One test for each image, so an image that is wrongly accepted is reported under its own name.
INSTANTIATE_TEST_SUITE_P(WaveFile, MalformedWave, testing::ValuesIn(malformedImages()),
                         [](const testing::TestParamInfo<Malformed>& info) {
                           return info.param.name;
                         });

TEST(WaveFile, EdgesOfWhatIsAccepted) {
  // The bounds just inside the refused ones above, so each refusal is known to be the field's.
  EXPECT_TRUE(parseWave(image({fmt({.rate = 1000}), data(ramp(16))})));
  EXPECT_TRUE(parseWave(image({fmt({.rate = 192000}), data(ramp(16))})));
  EXPECT_TRUE(parseWave(image({fmt({.channels = 2}), data(ramp(16))})));
  // A data chunk of length zero is a valid, empty sound, unlike an image with no data chunk.
  EXPECT_TRUE(parseWave(image({fmt({}), data({})})));
}

}  // namespace
