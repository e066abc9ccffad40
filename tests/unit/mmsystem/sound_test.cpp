/*
 * Plays WAVE images from memory through sndPlaySound and checks what reaches the host. The images
 * come from the wave builder, and the headless host that HostTest installs keeps a record of each
 * start and stop with its time, format and samples. The host's clock moves when a test sets it or
 * something sleeps, so a sound's length is checked to the millisecond without real waiting. A
 * sound that runs to its end adds no record; only one that is cut short leaves a stop.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/mmsystem/mmsystem.h"
#include "platform/mmsystem/sound_reset.h"
#include "tests/unit/mmsystem/host_fixture.h"
#include "tests/unit/mmsystem/wave_builder.h"

namespace {

using namespace wave_builder;
using Kind = host::SoundRecord::Kind;

// SND_MEMORY makes the first argument the address of an image. Without it the same argument is
// taken as a name.
constexpr UINT kCueFlags = SND_ASYNC | SND_NODEFAULT | SND_MEMORY;

// The result points into the vector's own storage, so the vector must stay alive and unchanged
// while the pointer is used.
LPCSTR asSound(const std::vector<BYTE>& image) { return reinterpret_cast<LPCSTR>(image.data()); }

class SoundTest : public HostTest {
 protected:
  // 16-bit mono at 22050: 4410 bytes play for 100 ms.
  std::vector<BYTE> first_ = image({fmt({}), data(ramp(4410, 1))});
  // Differs from first_ in rate, sample size and bytes, so a record shows which of the two was
  // started. Its 300 one-byte frames at 11025 per second last about 27 ms.
  std::vector<BYTE> second_ = image({fmt({.rate = 11025, .bits = 8}), data(ramp(300, 5))});
};

TEST_F(SoundTest, AsyncPlayStartsAtOnceWithTheImagesSamples) {
  host_.setClock(500);
  EXPECT_EQ(sndPlaySound(asSound(first_), kCueFlags), TRUE);
  // The clock has not moved, so the call did not wait for the sound.
  EXPECT_EQ(timeGetTime(), 500u);
  ASSERT_EQ(host_.sounds().size(), 1u);
  const host::SoundRecord& started = host_.sounds()[0];
  EXPECT_EQ(started.kind, Kind::kStarted);
  EXPECT_EQ(started.time, 500u);
  EXPECT_EQ(started.format.channels, 1);
  EXPECT_EQ(started.format.samplesPerSecond, 22050);
  EXPECT_EQ(started.format.bitsPerSample, 16);
  EXPECT_EQ(started.samples, ramp(4410, 1));
  EXPECT_TRUE(host_.soundPlaying());
}

TEST_F(SoundTest, ANewSoundReplacesThePlayingOne) {
  ASSERT_EQ(sndPlaySound(asSound(first_), kCueFlags), TRUE);
  Sleep(30);
  ASSERT_EQ(sndPlaySound(asSound(second_), kCueFlags), TRUE);
  const auto& sounds = host_.sounds();
  // Start, stop, start: the old sound is stopped before the new one begins, both at 30 ms, well
  // inside the first sound's 100 ms.
  ASSERT_EQ(sounds.size(), 3u);
  EXPECT_EQ(sounds[1].kind, Kind::kStopped);
  EXPECT_EQ(sounds[1].time, 30u);
  EXPECT_EQ(sounds[2].kind, Kind::kStarted);
  EXPECT_EQ(sounds[2].time, 30u);
  EXPECT_EQ(sounds[2].format.bitsPerSample, 8);
  EXPECT_EQ(sounds[2].samples, ramp(300, 5));
}

TEST_F(SoundTest, NullSoundStopsWhatPlays) {
  ASSERT_EQ(sndPlaySound(asSound(first_), kCueFlags), TRUE);
  Sleep(10);
  EXPECT_EQ(sndPlaySound(nullptr, 0), TRUE);
  ASSERT_EQ(host_.sounds().size(), 2u);
  EXPECT_EQ(host_.sounds()[1].kind, Kind::kStopped);
  EXPECT_EQ(host_.sounds()[1].time, 10u);
  EXPECT_FALSE(host_.soundPlaying());
}

TEST_F(SoundTest, NullSoundWhenSilentIsTrueAndRecordsNothing) {
  ASSERT_EQ(sndPlaySound(asSound(first_), kCueFlags), TRUE);
  Sleep(100);  // the sound has ended
  EXPECT_EQ(sndPlaySound(nullptr, 0), TRUE);
  // Still only the start: neither the natural end nor the null call adds a stop.
  EXPECT_EQ(host_.sounds().size(), 1u);
}

TEST_F(SoundTest, NoStopIsRefusedOnlyWhileASoundPlays) {
  ASSERT_EQ(sndPlaySound(asSound(first_), kCueFlags), TRUE);
  // One millisecond before the end of the 100 ms sound, which still counts as playing. The
  // Sleep(1) below reaches the end exactly, and the same call is then accepted.
  Sleep(99);
  EXPECT_EQ(sndPlaySound(asSound(second_), kCueFlags | SND_NOSTOP), FALSE);
  EXPECT_EQ(host_.sounds().size(), 1u);
  EXPECT_TRUE(host_.soundPlaying());
  Sleep(1);
  EXPECT_EQ(sndPlaySound(asSound(second_), kCueFlags | SND_NOSTOP), TRUE);
  ASSERT_EQ(host_.sounds().size(), 2u);
  EXPECT_EQ(host_.sounds()[1].samples, ramp(300, 5));
}

TEST_F(SoundTest, RefusedCallsLeaveThePlayingSoundAlone) {
  std::vector<BYTE> malformed = first_;
  // Byte 8 is the first letter of the form type, after the 4-byte "RIFF" and the 4-byte size. The
  // rest of the image stays valid.
  malformed[8] = 'w';  // "wAVE"
  std::vector<BYTE> nonPcm = image({fmt({.tag = 3, .bits = 16}), data(ramp(16))});
  const char* name = "SOUND1";
  struct Refused {
    const char* what;
    LPCSTR sound;
    UINT flags;
  } refused[] = {
      {"malformed image", asSound(malformed), kCueFlags},
      {"non-PCM image", asSound(nonPcm), kCueFlags},
      {"a name", name, SND_ASYNC | SND_NODEFAULT},
      {"a name, without SND_NODEFAULT", name, SND_ASYNC},
      {"a loop", asSound(second_), kCueFlags | SND_LOOP},
  };
  ASSERT_EQ(sndPlaySound(asSound(first_), kCueFlags), TRUE);
  for (const Refused& call : refused) {
    SCOPED_TRACE(call.what);
    EXPECT_EQ(sndPlaySound(call.sound, call.flags), FALSE);
    // Still the one start record. A call must therefore be found acceptable before the playing
    // sound is stopped, or a stop would show here.
    EXPECT_EQ(host_.sounds().size(), 1u);
    EXPECT_TRUE(host_.soundPlaying());
  }
}

TEST_F(SoundTest, MalformedImageWhenSilentStartsNothing) {
  // The data chunk claims 32 bytes but only 16 follow, so it runs past the end of the image.
  std::vector<BYTE> cut = image({fmt({}), Chunk{.id = "data", .body = ramp(16), .statedSize = 32}});
  EXPECT_EQ(sndPlaySound(asSound(cut), kCueFlags), FALSE);
  EXPECT_EQ(sndPlaySound(asSound(cut), SND_MEMORY), FALSE);
  EXPECT_TRUE(host_.sounds().empty());
  // The second call is synchronous, yet a refused sound must not make it wait.
  EXPECT_EQ(timeGetTime(), 0u);
}

TEST_F(SoundTest, SyncPlayReturnsWhenTheSoundHasPlayed) {
  host_.setClock(1000);
  std::vector<DWORD> sleptAt;
  host_.onSleep = [&](host::HeadlessHost& h) {
    // The sound is under way before the wait starts.
    EXPECT_EQ(h.sounds().size(), 1u);
    sleptAt.push_back(h.milliseconds());
  };
  EXPECT_EQ(sndPlaySound(asSound(first_), SND_MEMORY), TRUE);
  EXPECT_EQ(timeGetTime(), 1100u);
  // Exactly one sleep, entered at 1000 and covering the whole 100 ms.
  EXPECT_EQ(sleptAt, std::vector<DWORD>{1000});
  EXPECT_FALSE(host_.soundPlaying());
  ASSERT_EQ(host_.sounds().size(), 1u);
  EXPECT_EQ(host_.sounds()[0].time, 1000u);
}

TEST_F(SoundTest, SyncPlayWaitsForThePartialMillisecondToo) {
  // 1000 frames at 22050 per second last 45.4 ms: the wait covers the whole sound.
  std::vector<BYTE> image1000 = image({fmt({}), data(ramp(2000))});
  EXPECT_EQ(sndPlaySound(asSound(image1000), SND_MEMORY | SND_NODEFAULT), TRUE);
  // 1000 / 22050 s is 45.35 ms, rounded up to 46. A wait of 45 would return with the sound still
  // playing.
  EXPECT_EQ(timeGetTime(), 46u);
  EXPECT_FALSE(host_.soundPlaying());
}

TEST_F(SoundTest, ResetStopsWhatPlays) {
  ASSERT_EQ(sndPlaySound(asSound(first_), kCueFlags), TRUE);
  mmsystem::reset();
  EXPECT_FALSE(host_.soundPlaying());
  ASSERT_EQ(host_.sounds().size(), 2u);
  EXPECT_EQ(host_.sounds()[1].kind, Kind::kStopped);
  // A second reset finds nothing playing and must not record another stop.
  mmsystem::reset();
  EXPECT_EQ(host_.sounds().size(), 2u);
}

}  // namespace
