// The sound cues: the order in which the whole program plays them is the trace's, nothing
// sounds with sound off, the stop comes before the release, and a missing or replaced sound.
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "forwarding_host.h"
#include "platform/kernel/module.h"
#include "platform/user/user.h"
#include "render/sound_cues.h"
#include "common/resource_ids.h"
#include "program_state.h"
#include "saver_assets.h"
#include "saver_program.h"
#include "common/saver_settings.h"
#include "common/shell_state.h"
#include "trace_run.h"

namespace {

using SoundCues = SaverProgram;

// Indexed by cue number minus one, so the order must stay SOUND1 to SOUND4.
const std::span<const unsigned char> kSoundFiles[] = {kSound1, kSound2, kSound3, kSound4};

// The cue whose WAVE file ends in these samples (its data chunk); 0 for none.
int CueOfSamples(const std::vector<BYTE>& samples) {
  // Without this an empty block would equal the empty tail of the first file and be reported as
  // cue 1.
  if (samples.empty()) return 0;
  for (int cue = 1; cue <= 4; ++cue) {
    const std::span<const unsigned char> file = kSoundFiles[cue - 1];
    // The size test comes first because it keeps the start of the compared tail inside the file.
    // It is strict since a data chunk is shorter than its WAVE file, which also holds headers.
    if (samples.size() < file.size() &&
        std::equal(samples.begin(), samples.end(), file.end() - std::ptrdiff_t(samples.size()))) {
      return cue;
    }
  }
  return 0;
}

struct Played {
  DWORD time;
  int cue;
  friend bool operator==(const Played&, const Played&) = default;
};

// Stop records are left out, so the result is the starts alone, in the order the host recorded
// them. A start whose samples match no file stays in the list as cue 0 and makes a comparison
// fail.
std::vector<Played> PlayedCues(const host::HeadlessHost& host) {
  std::vector<Played> played;
  for (const host::SoundRecord& r : host.sounds()) {
    if (r.kind == host::SoundRecord::Kind::kStarted) played.push_back({r.time, CueOfSamples(r.samples)});
  }
  return played;
}

// GoogleTest finds this by argument-dependent lookup and uses it when a comparison of Played
// values fails.
void PrintTo(const Played& p, std::ostream* out) { *out << "cue " << p.cue << " at " << p.time; }

TEST_F(SoundCues, WholeProgramPlaysTheTracesCuesAtTheirFrames) {
  for (std::uint16_t seed : {99, 1, 2024}) {
    SCOPED_TRACE(seed);
    ResetProgramState();
    frames.clear();
    host = host::HeadlessHost(kScreenWidth, kScreenHeight);
    // Must follow the assignment above: the new host replaces the old one together with its sleep
    // hook, and without the hook no frames would be recorded.
    recordFrameTimesOnly();
    host.setCalendarSeconds(CalendarForSeed(seed));
    host.schedule(4100, events::Of(host::EventType::kTerminate));
    EXPECT_EQ(run("/s"), 0);

    ASSERT_GT(frames.size(), 200u);
    // The first record comes before the trace's frame 0, so trace frame n is frames[n + 1]. With
    // 250 records, animated is 248 and the last index used is 249, the final record.
    const long animated = long(frames.size()) - 2;
    const std::vector<TraceLine> trace = RunTrace(seed, kScreenWidth, kScreenHeight, int(animated));
    std::vector<Played> expected;
    for (const TraceLine& line : trace) {
      // Animated frame n is the program's frame n + 2.
      if (line.frame >= 1 && line.sound != 0) expected.push_back({frames[std::size_t(line.frame + 1)].time, line.sound});
    }
    // Two empty lists would compare equal, so a seed without cues must not pass as a match.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(PlayedCues(host), expected);
    expectNothingLive(true);
  }
}

TEST_F(SoundCues, SoundOffPlaysNothingButLoadsAndReleasesTheSounds) {
  writeIni("[ScreenSaver.KAVRIN]\nWAVE=0\n");
  host.setCalendarSeconds(CalendarForSeed(99));
  host.schedule(4100, events::Of(host::EventType::kTerminate));
  EXPECT_EQ(run("/s"), 0);
  ASSERT_GT(frames.size(), 200u);
  // The count is taken at the first frame's wait, so it shows that loading doesn't depend on the
  // WAVE setting.
  EXPECT_EQ(frames[0].lockedResources, 4u);
  EXPECT_TRUE(host.sounds().empty());
  expectNothingLive(true);
}

// Forwards to a headless host and notes, at every stop, how many resources were still locked.
class StopProbe final : public ForwardingHost {
 public:
  using ForwardingHost::ForwardingHost;

  struct Stop {
    DWORD time;
    std::size_t lockedResources;
  };
  std::vector<Stop> stops;

  // The note is taken before forwarding, so it holds the lock count at the moment the program asks
  // for the stop.
  void stopSound() override {
    stops.push_back({milliseconds(), kernel::liveObjects().lockedResources});
    ForwardingHost::stopSound();
  }
};

TEST_F(SoundCues, TheEndStopsThePlayingSoundBeforeReleasingIt) {
  // Seed 99 cues SOUND1 in animated frame 46, at 912 ms in the fifth batch; the key is
  // taken when that batch ends, long before the sound would.
  host.setCalendarSeconds(CalendarForSeed(99));
  // The key falls due at 801 ms but is acted on only when the batch ends at 960 ms, so the cue at
  // 912 ms still starts.
  host.schedule(801, events::Key(VK_SPACE));
  // The probe wraps the fixture's host: starts are read from host.sounds() as usual, while stops
  // are read from the probe.
  StopProbe probe(host);
  EXPECT_EQ(run("/s", &probe), 0);

  const std::vector<Played> played = PlayedCues(host);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0], (Played{912, 1}));
  ASSERT_EQ(probe.stops.size(), 1u) << "the sound was still playing at the end";
  // This is 48 ms after the cue started.
  EXPECT_EQ(probe.stops[0].time, 960u);
  EXPECT_EQ(probe.stops[0].lockedResources, 4u) << "stopped while its memory was still locked";
  expectNothingLive(true);
}

TEST_F(SoundCues, AMissingSoundIsSilentAndTheLatestCueCutsTheOneThatPlays) {
  const std::vector<ResourceEntry> resources = {
      {kSoundResourceType, "SOUND1", kSound1},
      {kSoundResourceType, "SOUND2", kSound2},
      {kSoundResourceType, "SOUND4", kSound4},
  };
  const ModuleDescription module{"NOSOUND3", "three sounds", resources, {}, {}};
  std::array<SoundCue, 4> loaded;
  kernel::LiveObjects whileLoaded, afterRelease;
  runInside([&](HINSTANCE, HINSTANCE) {
    // The cues are looked up in the module that gShell names, so this makes the loader see three
    // sounds instead of the program's four.
    gShell.appInstance = registerModule(module);
    // The body runs in place of the entry routine, so the setting that turns sound on is given by
    // hand.
    gSettings.waveOn = 1;
    LoadSoundCues();
    // Copied before the release so the slots can be checked after the run. The pointers are then
    // only compared with null, as their memory is no longer locked.
    loaded = gSoundCues;
    whileLoaded = kernel::liveObjects();
    // Cue 3 has no resource, and 0 and 5 lie outside 1 to 4, so only 2, 1 and 4 may add a start to
    // the record.
    for (int cue : {2, 3, 1, 4, 0, 5}) PlaySoundCue(cue);
    ReleaseSoundCues();
    afterRelease = kernel::liveObjects();
    return 0;
  });
  EXPECT_TRUE(loaded[0].data != nullptr);
  EXPECT_TRUE(loaded[1].data != nullptr);
  EXPECT_EQ(loaded[2], SoundCue{}) << "SOUND3 is missing";
  EXPECT_TRUE(loaded[3].data != nullptr);
  EXPECT_EQ(whileLoaded.lockedResources, 3u);
  EXPECT_EQ(afterRelease, kernel::LiveObjects{});

  using Kind = host::SoundRecord::Kind;
  std::vector<std::pair<Kind, int>> record;
  // Stops are kept here, unlike in PlayedCues, and are expected to come out as cue 0.
  for (const host::SoundRecord& r : host.sounds()) record.push_back({r.kind, CueOfSamples(r.samples)});
  // Each cue stops the one before it; the release stops the last.
  const std::vector<std::pair<Kind, int>> expected = {
      {Kind::kStarted, 2}, {Kind::kStopped, 0}, {Kind::kStarted, 1}, {Kind::kStopped, 0},
      {Kind::kStarted, 4}, {Kind::kStopped, 0}};
  EXPECT_EQ(record, expected);
}

TEST_F(SoundCues, AWindowDestroyedBeforeItsFirstFrameLoadsAndFreesNothing) {
  std::array<SoundCue, 4> afterDestroy;
  EXPECT_EQ(runInside([&](HINSTANCE instance, HINSTANCE) {
              // No message loop runs between making and destroying the window, so no frame is
              // reached and the cue slots must still be empty.
              DestroyWindow(OpenSaverWindow(instance));
              afterDestroy = gSoundCues;
              return 0;
            }),
            0);
  EXPECT_EQ(afterDestroy, (std::array<SoundCue, 4>{}));
  EXPECT_TRUE(host.sounds().empty());
  expectNothingLive(true);
}

}  // namespace
