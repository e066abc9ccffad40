/*
 * Runs an actor through its moves without a screen and records where each update leaves it. The
 * stance drives the step sequencer directly, while phases and cycles call BehaviourStep with a
 * PlaybackSeam that supplies a fixed play area and seed and discards sound. Both of those reseed
 * the random generator before their first step, so one playback's draws do not shift the next
 * one's.
 */
#include "tools/sheetgen/playback.h"

#include "core/behaviour.h"
#include "core/random.h"
#include "core/sequencer.h"

namespace sheetgen {

namespace {

// A fixed seed, so that the poses' random facings come out the same on every run.
constexpr std::uint16_t kSeed = 1;
// A phase that never hands over is stopped after this many updates.
constexpr int kMaxUpdates = 2000;

// The scene's seam with nothing behind it: the playback records positions itself.
class PlaybackSeam final : public SceneSeam {
 public:
  PlayArea playArea() override { return {-30000, -30000, 30000, 30000}; }
  std::uint16_t seedTime() override { return kSeed; }
  // Draws nothing, but still records the step as drawn, so the actor's drawnStep keeps up with its
  // step.
  void drawActor(Actor& actor) override { actor.drawnStep = actor.step; }
  void playSoundCue(int) override {}
};

PlacedStep Place(const Actor& actor) {
  return {StepIndex(actor.step), PixelOf(actor.x), PixelOf(actor.y), actor.facing};
}

// All other fields start at zero, so a later phase played alone does not inherit the position an
// earlier phase would have left.
Actor StartingActor(std::uint8_t routine, std::uint8_t phase) {
  Actor actor{};
  actor.routine = routine;
  actor.phase = phase;
  return actor;
}

}  // namespace

Playback PlayStance() {
  Playback playback{"stance", {}};
  Actor actor{};
  StartSequence(actor, &kAnimSteps[StanceSeq]);
  // The opening step is recorded before any advance, so it counts as an update of its own.
  playback.updates.push_back(Place(actor));
  while (actor.cue != kCueHold && int(playback.updates.size()) < kMaxUpdates) {
    AdvanceStep(actor);
    playback.updates.push_back(Place(actor));
  }
  return playback;
}

Playback PlayPhase(const std::string& name, std::uint8_t routine, std::uint8_t phase) {
  Playback playback{name, {}};
  PlaybackSeam seam;
  SeedRandom(kSeed);
  Actor actor = StartingActor(routine, phase);
  // The test follows the recording, so the update that changes the phase is included as the last
  // entry.
  do {
    BehaviourStep(actor, seam);
    playback.updates.push_back(Place(actor));
  } while (actor.phase == phase && int(playback.updates.size()) < kMaxUpdates);
  return playback;
}

Playback PlayCycle(const std::string& name, std::uint8_t routine) {
  Playback playback{name, {}};
  PlaybackSeam seam;
  SeedRandom(kSeed);
  Actor actor = StartingActor(routine, 0);
  bool left = false;
  do {
    BehaviourStep(actor, seam);
    playback.updates.push_back(Place(actor));
    // The actor starts in phase 0, so being there ends the cycle only once it has been elsewhere;
    // without this flag the loop could stop after one update.
    left = left || actor.phase != 0;
  } while (!(left && actor.phase == 0) && int(playback.updates.size()) < kMaxUpdates);
  return playback;
}

std::vector<Playback> AllPlaybacks() {
  return {
      PlayStance(),
      PlayPhase("dive-and-roll", RollAndPunch, 0),
      PlayPhase("rising-punch", RollAndPunch, 1),
      PlayPhase("somersault", SomersaultAndDoublePunch, 0),
      PlayPhase("double-punch", SomersaultAndDoublePunch, 1),
      PlayPhase("drop-in", DropInAndPose, 0),
      PlayPhase("fist-pose", DropInAndPose, 1),
      PlayPhase("victory-pose", DropInAndPose, 4),
      PlayCycle("cycle-roll-and-punch", RollAndPunch),
      PlayCycle("cycle-somersault-and-double-punch", SomersaultAndDoublePunch),
      PlayCycle("cycle-drop-in-and-pose", DropInAndPose),
  };
}

}  // namespace sheetgen
