// A scene seam for tests: a fixed play area and seed, drawing that only records the step, and
// a list of the sound cues played.
#pragma once

#include <vector>

#include "core/actor.h"
#include "core/scene_seam.h"

class RecordingSeam final : public SceneSeam {
 public:
  explicit RecordingSeam(PlayArea area = {0, 0, 640, 480}, std::uint16_t seed = 0)
      : area(area), seed(seed) {}

  PlayArea playArea() override { return area; }
  std::uint16_t seedTime() override { return seed; }
  void drawActor(Actor& actor) override {
    drawnAt.push_back(actor.x);
    if (actor.step != nullptr) actor.drawnStep = actor.step;
  }
  void playSoundCue(int cue) override { sounds.push_back(cue); }

  PlayArea area;
  std::uint16_t seed;
  std::vector<Fixed16> drawnAt;  // x of each drawing
  std::vector<int> sounds;
};
