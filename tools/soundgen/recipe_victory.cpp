#include <array>

#include "tools/soundgen/brass.h"
#include "tools/soundgen/recipes.h"
#include "tools/soundgen/room.h"

namespace soundgen {

void composeVictory(Signal& mix) {
  // Three quick tongued notes up the major triad, then the top note held over the full chord;
  // the chord's voices sit a hair apart in pitch, as players do.
  constexpr float kHold = 0.235f;
  constexpr float kHoldLength = 0.28f;
  constexpr std::array<BrassNote, 7> kCall{{
      {0.010f, 0.055f, 392.00f, 0.8f},
      {0.085f, 0.055f, 523.25f, 0.8f},
      {0.160f, 0.055f, 659.26f, 0.8f},
      {kHold, kHoldLength, 783.99f, 1.0f},
      {kHold, kHoldLength, 523.25f * 1.002f, 0.55f},
      {kHold, kHoldLength, 659.26f * 0.998f, 0.5f},
      {kHold, kHoldLength, 261.63f * 1.001f, 0.45f},
  }};
  addBrass(kCall, 401, mix);
  addRoom(mix, 0.2f, 0.5f);
}

}  // namespace soundgen
