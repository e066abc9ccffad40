/*
 * Builds one effect from three layers, a shout and two whooshes, each described by a recipe of
 * curves and added to the same mix. The room is applied after them, so that it works on all three
 * together. The curves within a recipe are timed against each other, so moving a breakpoint in one
 * usually means moving its partners in the others.
 */
#include "tools/soundgen/recipes.h"
#include "tools/soundgen/room.h"
#include "tools/soundgen/shout.h"
#include "tools/soundgen/whoosh.h"

namespace soundgen {

void composeTakeOff(Signal& mix) {
  using namespace vowels;
  // "Hi-yaaah!": a short "hi" to gather, then the long open cry thrown out with the leap,
  // rougher and higher than the others.
  ShoutRecipe shout;
  shout.start = 0.015f;
  // The breath falls from 0.25 to 0.03 between 0.05 and 0.075 s, just as the voicing below rises
  // from 0 to 0.85, so the "h" hands over to the voice.
  shout.aspiration = Envelope({{0.0f, 0.0f},
                               {0.02f, 0.3f},
                               {0.05f, 0.25f},
                               {0.075f, 0.03f},
                               {0.60f, 0.03f},
                               {0.75f, 0.1f},
                               {0.85f, 0.0f}});
  // The dip to 0.55 at 0.16 s separates the "hi" from the cry. Pitch drops to 225 Hz and tilt
  // rises to 0.9 at the same moment, while the vowel is moving from "ee" to "ah"; the four need to
  // stay aligned.
  shout.voicing = Envelope({{0.05f, 0.0f},
                            {0.07f, 0.85f},
                            {0.13f, 0.8f},
                            {0.16f, 0.55f},
                            {0.21f, 1.0f},
                            {0.50f, 0.95f},
                            {0.65f, 0.75f},
                            {0.78f, 0.3f},
                            {0.86f, 0.0f}},
                           Glide::Smooth);
  shout.pitch = Envelope({{0.05f, 215.0f},
                          {0.12f, 240.0f},
                          {0.16f, 225.0f},
                          {0.22f, 290.0f},
                          {0.30f, 310.0f},
                          {0.50f, 285.0f},
                          {0.68f, 240.0f},
                          {0.86f, 175.0f}},
                         Glide::Geometric);
  shout.tilt = Envelope(
      {{0.05f, 1.4f}, {0.08f, 0.6f}, {0.16f, 0.9f}, {0.22f, 0.45f}, {0.55f, 0.5f}, {0.80f, 1.4f}});
  shout.vowels = VowelPath({{0.05f, kEe}, {0.14f, kEe}, {0.22f, kAh}, {0.60f, kAh}, {0.84f, kUh}});
  shout.jitter = 0.006f;
  shout.shimmer = 0.07f;
  shout.growl = 0.2f;
  shout.breath = 0.04f;
  shout.seed = 301;
  addShout(shout, mix);

  // Air rushing past as the fighter flies: the band sweeps up to the peak of the leap and
  // back down, with a low roar beneath it.
  WhooshRecipe rush;
  rush.start = 0.15f;
  // The centre peaks at 0.5 s, where the level below also peaks, so the rush is loudest when it is
  // highest.
  rush.centre =
      Envelope({{0.0f, 300.0f}, {0.3f, 900.0f}, {0.5f, 3000.0f}, {0.75f, 1400.0f}, {0.95f, 600.0f}},
               Glide::Geometric);
  rush.level = Envelope({{0.0f, 0.0f}, {0.25f, 0.3f}, {0.5f, 0.6f}, {0.7f, 0.4f}, {0.95f, 0.0f}},
                        Glide::Smooth);
  rush.q = 1.4f;
  rush.hiss = 0.4f;
  rush.flutter = 0.5f;
  rush.flutterRate = 22.0f;
  rush.seed = 302;
  addWhoosh(rush, mix);

  // The roar shares the rush's start and its last breakpoint time, so the two come and go
  // together. Even counted from the start at 0.15 s, that point falls at 1.10 s, inside the
  // effect's 25560 samples, about 1.16 s.
  WhooshRecipe roar;
  roar.start = 0.15f;
  roar.centre = Envelope({{0.0f, 180.0f}, {0.5f, 450.0f}, {0.95f, 250.0f}}, Glide::Geometric);
  roar.level = Envelope({{0.0f, 0.0f}, {0.4f, 0.35f}, {0.95f, 0.0f}}, Glide::Smooth);
  roar.q = 0.9f;
  roar.hiss = 0.0f;
  roar.flutter = 0.3f;
  roar.flutterRate = 15.0f;
  roar.seed = 303;
  addWhoosh(roar, mix);

  addRoom(mix, 0.28f, 0.7f);
}

}  // namespace soundgen
