// The SDL host's sound channel on SDL's disk audio driver, which writes what the device plays
// to a file: each supported format reaches it sample for sample, a new sound cuts the old one
// off, stop ends it within a few milliseconds, a sound cut off either way fades out without a
// click, and without a device or with a format it cannot play nothing sounds and nothing fails,
// and nothing of SDL's audio stays open. Needs no display.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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
  // What the device had taken already plays out, then the short fade; after that only silence.
  drain(sound, std::chrono::milliseconds(0));
  const std::size_t stopped = captured().size();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::vector<BYTE> heard = captured();
  EXPECT_GT(heard.size(), stopped);
  EXPECT_TRUE(silentFrom(heard, stopped));
}

// Sounds written as levels of full scale (-1 to 1), one value per sample, channels interleaved.
std::vector<BYTE> encoded(const host::PcmFormat& format, const std::vector<double>& levels) {
  std::vector<BYTE> bytes;
  for (double level : levels) {
    if (format.bitsPerSample == 8) {
      bytes.push_back(BYTE(128 + std::lround(level * 127)));
    } else {
      const auto value = std::uint16_t(std::int16_t(std::lround(level * 32767)));
      bytes.push_back(BYTE(value & 0xFF));
      bytes.push_back(BYTE(value >> 8));
    }
  }
  return bytes;
}

std::vector<double> decoded(const host::PcmFormat& format, const std::vector<BYTE>& bytes) {
  std::vector<double> levels;
  if (format.bitsPerSample == 8) {
    for (BYTE b : bytes) levels.push_back((int(b) - 128) / 128.0);
  } else {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      levels.push_back(std::int16_t(bytes[i] | bytes[i + 1] << 8) / 32768.0);
    }
  }
  return levels;
}

// About four seconds reaching the level of the worst click heard (0.455 of full scale, the second
// channel at its negative), with steps of 0.005 at most: held, rising from silence and falling
// back to it, or a triangle wave between the two levels (from silence to silence). Any step a
// cut adds stands out: at the held level whatever the moment, on the triangle wherever the fade
// does not go on from the sample that was played last.
std::vector<BYTE> slowSound(const host::PcmFormat& format, bool triangle) {
  constexpr double kPeak = 0.455;
  constexpr std::size_t kEdge = 91;  // frames from silence to the peak, 0.005 a frame
  // Whole periods of the triangle.
  const std::size_t frames = std::size_t(format.samplesPerSecond) * 4 / (4 * kEdge) * (4 * kEdge);
  std::vector<double> levels;
  for (std::size_t i = 0; i < frames; ++i) {
    const double held = double(std::min({i, frames - 1 - i, kEdge})) / kEdge;
    // Up a quarter period, down half of one, up the last quarter.
    const double phase = double(i % (4 * kEdge)) / kEdge;
    const double wave = phase < 1 ? phase : phase < 3 ? 2 - phase : phase - 4;
    const double level = kPeak * (triangle ? wave : held);
    for (int c = 0; c < format.channels; ++c) levels.push_back(c == 0 ? level : -level);
  }
  return encoded(format, levels);
}

// Twenty periods of a 225 Hz sine at 0.3 of full scale, from silence to silence.
std::vector<BYTE> tone(const host::PcmFormat& format) {
  const std::size_t frames = std::size_t(format.samplesPerSecond) * 20 / 225;
  std::vector<double> levels;
  for (std::size_t i = 0; i < frames; ++i) {
    const double level = 0.3 * std::sin(2 * M_PI * 225 * double(i) / format.samplesPerSecond);
    for (int c = 0; c < format.channels; ++c) levels.push_back(level);
  }
  return encoded(format, levels);
}

// The largest change from one sample to the next of the same channel, in full scale, from and
// back to silence.
double largestStep(const host::PcmFormat& format, const std::vector<BYTE>& bytes) {
  const std::vector<double> levels = decoded(format, bytes);
  const std::size_t channels = std::size_t(format.channels);
  double largest = 0;
  for (std::size_t c = 0; c < channels; ++c) {
    double previous = 0;
    for (std::size_t i = c; i < levels.size(); i += channels) {
      largest = std::max(largest, std::abs(levels[i] - previous));
      previous = levels[i];
    }
    largest = std::max(largest, std::abs(previous));
  }
  return largest;
}

struct CutCase {
  const char* name;
  host::PcmFormat format;
  bool triangle;     // the sound cut off is the triangle, else the held level
  bool byNextSound;  // else by a stop
};

// Cut off mid-waveform by the next sound or by a stop, a sound fades out: nothing the device
// plays up to the next sound steps by more than 0.01 of full scale beyond the sound's own
// largest step, and the next sound follows whole.
TEST_F(DiskSound, ASoundCutOffFadesOutWithoutAClick) {
  const CutCase cases[] = {
      {"16-bit mono, held, next sound", {1, 22050, 16}, false, true},
      {"16-bit mono, held, stop", {1, 22050, 16}, false, false},
      {"16-bit stereo, held, next sound", {2, 22050, 16}, false, true},
      {"8-bit mono, held, stop", {1, 22050, 8}, false, false},
      {"8-bit stereo, held, next sound", {2, 22050, 8}, false, true},
      {"16-bit mono, triangle, next sound", {1, 22050, 16}, true, true},
      {"16-bit stereo, triangle, stop", {2, 22050, 16}, true, false},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(capture_);
    const std::vector<BYTE> first = slowSound(c.format, c.triangle);
    const std::vector<BYTE> next = tone(c.format);
    {
      host::SdlSound sound;
      sound.play(c.format, first);
      ASSERT_TRUE(heardWithin(first.data(), 1024, std::chrono::seconds(2)));
      if (c.byNextSound) {
        sound.play(c.format, next);
        ASSERT_TRUE(heardWithin(next.data(), next.size(), std::chrono::seconds(1)));
      } else {
        sound.stop();
      }
      drain(sound, std::chrono::seconds(1));
    }
    std::vector<BYTE> heard = captured();
    if (c.byNextSound) {
      // Up to the next sound's first frame.
      const auto at = std::search(heard.begin(), heard.end(), next.begin(), next.end());
      ASSERT_NE(at, heard.end());
      heard.erase(at + std::ptrdiff_t(c.format.channels * c.format.bitsPerSample / 8), heard.end());
    }
    ASSERT_LT(heard.size(), first.size()) << "the first sound was not cut off";
    const double own = largestStep(c.format, first);
    const double atCut = largestStep(c.format, heard);
    EXPECT_LT(atCut - own, 0.01) << "largest step " << atCut << ", the sound's own " << own;
  }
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

// The driver starts, but its device cannot open: SDL's audio must not stay up behind it, as its
// hot-plug watch would poll for a device for the rest of the run.
TEST(NoSoundDevice, LeavesNoAudioSubsystemRunning) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/kavrin-sound.raw", 1);
  {
    host::SdlSound sound;
    sound.play(host::PcmFormat{}, pattern(4096, 0x33));
    EXPECT_FALSE(sound.playing());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    sound.play(host::PcmFormat{}, pattern(4096, 0x33));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
