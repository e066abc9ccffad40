// The SDL host's sound channel on SDL's disk audio driver, which writes what the device plays
// to a file: each supported format reaches it sample for sample, a new sound cuts the old one
// off, stop ends it at once, and without a device or with a format it cannot play nothing
// sounds and nothing fails. Needs no display.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/sdl/sdl_sound.h"

namespace {

// A pattern no stretch of silence or of another sound matches: a counter in every byte, with
// the sound's own mark mixed in.
std::vector<BYTE> pattern(std::size_t size, BYTE mark) {
  std::vector<BYTE> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = BYTE((i * 7 + i / 251) ^ mark) | 1;
  return bytes;
}

bool contains(const std::vector<BYTE>& haystack, const BYTE* needle, std::size_t size) {
  return std::search(haystack.begin(), haystack.end(), needle, needle + size) != haystack.end();
}

class DiskSound : public testing::Test {
 protected:
  void SetUp() override {
    capture_ = std::filesystem::temp_directory_path() /
               ("kavrin-sound-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(capture_);
  }

  // Waits until the channel has played everything (at most `limit`).
  static void drain(host::SdlSound& sound, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (sound.playing() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // What the device took last is still in its own buffer.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }

  // Whether the capture shows the bytes within `limit` (the device writes as it plays).
  bool heardWithin(const BYTE* bytes, std::size_t size, std::chrono::milliseconds limit) const {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!contains(captured(), bytes, size)) {
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  std::vector<BYTE> captured() const {
    std::ifstream in(capture_, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path capture_;
};

struct FormatCase {
  int channels;
  int bitsPerSample;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
  *out << (c.channels == 1 ? "mono" : "stereo") << ", " << c.bitsPerSample << " bits";
}

class DiskSoundFormat : public DiskSound, public testing::WithParamInterface<FormatCase> {};

TEST_P(DiskSoundFormat, ReachesTheDeviceSampleForSample) {
  const host::PcmFormat format{GetParam().channels, 22050, GetParam().bitsPerSample};
  const std::vector<BYTE> samples = pattern(8192, 0x5A);
  {
    host::SdlSound sound;
    sound.play(format, samples);
    EXPECT_TRUE(sound.playing());
    drain(sound, std::chrono::seconds(2));
    EXPECT_FALSE(sound.playing());
  }
  EXPECT_TRUE(contains(captured(), samples.data(), samples.size()));
}

INSTANTIATE_TEST_SUITE_P(Formats, DiskSoundFormat,
                         testing::Values(FormatCase{1, 8}, FormatCase{2, 8}, FormatCase{1, 16},
                                         FormatCase{2, 16}));

// Only silence (zero samples) from byte `from` of the capture on.
bool silentFrom(const std::vector<BYTE>& heard, std::size_t from) {
  return from <= heard.size() &&
         std::all_of(heard.begin() + std::ptrdiff_t(from), heard.end(),
                     [](BYTE b) { return b == 0; });
}

TEST_F(DiskSound, ANewSoundCutsTheOldOneOff) {
  const host::PcmFormat format{1, 22050, 16};
  const std::vector<BYTE> first = pattern(44100 * 4, 0x11);  // four seconds
  const std::vector<BYTE> second = pattern(4096, 0x77);
  {
    host::SdlSound sound;
    sound.play(format, first);
    ASSERT_TRUE(heardWithin(first.data(), 1024, std::chrono::seconds(2)));
    sound.play(format, second);
    // Long before the first could have ended, the second has played, and silence follows it.
    ASSERT_TRUE(heardWithin(second.data(), second.size(), std::chrono::seconds(1)));
    drain(sound, std::chrono::seconds(1));
  }
  const std::vector<BYTE> heard = captured();
  const auto at = std::search(heard.begin(), heard.end(), second.begin(), second.end());
  ASSERT_NE(at, heard.end());
  EXPECT_TRUE(silentFrom(heard, std::size_t(at - heard.begin()) + second.size()));
}

TEST_F(DiskSound, StopEndsTheSoundAtOnce) {
  const host::PcmFormat format{1, 22050, 16};
  const std::vector<BYTE> samples = pattern(44100 * 4, 0x33);  // four seconds
  host::SdlSound sound;
  sound.play(format, samples);
  ASSERT_TRUE(heardWithin(samples.data(), 1024, std::chrono::seconds(2)));
  sound.stop();
  EXPECT_FALSE(sound.playing());
  // What the device had taken already plays out; after that only silence.
  drain(sound, std::chrono::milliseconds(0));
  const std::size_t stopped = captured().size();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::vector<BYTE> heard = captured();
  EXPECT_GT(heard.size(), stopped);
  EXPECT_TRUE(silentFrom(heard, stopped));
}

TEST_F(DiskSound, AFormatItCannotPlayPlaysNothing) {
  host::SdlSound sound;
  sound.play(host::PcmFormat{1, 22050, 24}, pattern(4096, 0x44));
  EXPECT_FALSE(sound.playing());
  sound.play(host::PcmFormat{6, 22050, 16}, pattern(4096, 0x44));
  EXPECT_FALSE(sound.playing());
}

TEST(NoSoundDevice, SoundsGoNowhere) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    host::SdlSound sound;
    sound.play(host::PcmFormat{}, pattern(4096, 0x22));
    EXPECT_FALSE(sound.playing());
    sound.stop();
    sound.play(host::PcmFormat{}, pattern(4096, 0x22));
    EXPECT_FALSE(sound.playing());
  }
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
