#include "tools/soundgen/recipes.h"
#include "tools/soundgen/room.h"
#include "tools/soundgen/shout.h"
#include "tools/soundgen/whoosh.h"

namespace soundgen {

void composeRisingPunch(Signal& mix) {
  using namespace vowels;
  // "H" of breath, the "y" glide from "ee" into an open "ah", the pitch thrown up as the
  // fighter springs and falling away as the breath runs out.
  ShoutRecipe shout;
  shout.start = 0.015f;
  shout.aspiration = Envelope({{0.0f, 0.0f},
                               {0.02f, 0.4f},
                               {0.05f, 0.45f},
                               {0.08f, 0.05f},
                               {0.30f, 0.05f},
                               {0.40f, 0.15f},
                               {0.50f, 0.0f}});
  shout.voicing = Envelope(
      {{0.04f, 0.0f}, {0.065f, 1.0f}, {0.20f, 0.95f}, {0.30f, 0.8f}, {0.42f, 0.3f}, {0.50f, 0.0f}},
      Glide::Smooth);
  shout.pitch = Envelope({{0.04f, 185.0f},
                          {0.10f, 270.0f},
                          {0.16f, 295.0f},
                          {0.28f, 265.0f},
                          {0.40f, 215.0f},
                          {0.50f, 170.0f}},
                         Glide::Geometric);
  shout.tilt = Envelope({{0.04f, 1.5f}, {0.09f, 0.45f}, {0.28f, 0.55f}, {0.45f, 1.6f}});
  shout.vowels = VowelPath({{0.04f, kEe}, {0.11f, kAh}, {0.30f, kAh}, {0.48f, kUh}});
  shout.jitter = 0.005f;
  shout.shimmer = 0.06f;
  shout.growl = 0.12f;
  shout.breath = 0.03f;
  shout.seed = 101;
  addShout(shout, mix);

  // The fist's rush of air climbing in pitch as it speeds upward.
  WhooshRecipe whoosh;
  whoosh.start = 0.05f;
  whoosh.centre = Envelope({{0.0f, 250.0f}, {0.25f, 500.0f}, {0.5f, 1500.0f}, {0.65f, 3200.0f}},
                           Glide::Geometric);
  whoosh.level =
      Envelope({{0.0f, 0.0f}, {0.3f, 0.45f}, {0.52f, 0.9f}, {0.68f, 0.0f}}, Glide::Smooth);
  whoosh.q = 1.8f;
  whoosh.hiss = 0.35f;
  whoosh.flutter = 0.3f;
  whoosh.flutterRate = 30.0f;
  whoosh.seed = 102;
  addWhoosh(whoosh, mix);

  addRoom(mix, 0.25f, 0.5f);
}

}  // namespace soundgen
