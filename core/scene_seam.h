// What the animation core asks of the outside, and nothing more: the play area, the seed,
// drawing an actor now, and playing a sound cue. The saver's renderer implements it over the
// platform; the trace tool and the tests implement it on their own.
#pragma once

#include <cstdint>

struct Actor;

struct PlayArea {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
};

class SceneSeam {
 public:
  // The saver window's client rectangle, read anew each time it is needed.
  virtual PlayArea playArea() = 0;
  // The low 16 bits of the calendar time in seconds, asked for once per run.
  virtual std::uint16_t seedTime() = 0;
  // Draws the actor's current step at its position and records it as drawn.
  virtual void drawActor(Actor& actor) = 0;
  // Cue 1 to 4; whether it sounds is the outside's business.
  virtual void playSoundCue(int cue) = 0;

 protected:
  ~SceneSeam() = default;
};
