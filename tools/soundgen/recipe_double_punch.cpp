#include "tools/soundgen/recipes.h"
#include "tools/soundgen/room.h"
#include "tools/soundgen/shout.h"

namespace soundgen {

void composeDoublePunch(Signal& mix) {
  using namespace vowels;
  // "Hai!": a hard, bright onset straight after the "h", the pitch snapping up and the vowel
  // closing from "ah" to "ee" as it is cut short.
  ShoutRecipe shout;
  shout.start = 0.01f;
  shout.aspiration = Envelope({{0.0f, 0.0f},
                               {0.015f, 0.35f},
                               {0.035f, 0.3f},
                               {0.05f, 0.03f},
                               {0.22f, 0.03f},
                               {0.28f, 0.0f}});
  shout.voicing =
      Envelope({{0.03f, 0.0f}, {0.045f, 1.0f}, {0.14f, 0.95f}, {0.22f, 0.45f}, {0.28f, 0.0f}},
               Glide::Smooth);
  shout.pitch = Envelope(
      {{0.03f, 220.0f}, {0.07f, 300.0f}, {0.13f, 290.0f}, {0.20f, 240.0f}, {0.28f, 190.0f}},
      Glide::Geometric);
  shout.tilt = Envelope({{0.03f, 1.3f}, {0.06f, 0.4f}, {0.18f, 0.55f}, {0.28f, 1.6f}});
  shout.vowels = VowelPath({{0.035f, kAh}, {0.11f, kAh}, {0.18f, kEh}, {0.25f, kEe}});
  shout.jitter = 0.005f;
  shout.shimmer = 0.05f;
  shout.growl = 0.18f;
  shout.breath = 0.04f;
  shout.seed = 201;
  addShout(shout, mix);

  addRoom(mix, 0.22f, 0.45f);
}

}  // namespace soundgen
