/*
 * Keeps an actor's current step, remaining ticks and cue in agreement by setting them together in
 * MakeCurrent, which both entry points use.
 */
#include "core/sequencer.h"

namespace {

void MakeCurrent(Actor& actor, const AnimStep* step) {
  actor.step = step;
  // A null step ends the sequence; the old ticks and cue stay.
  if (step == nullptr) return;
  actor.ticksLeft = step->ticks;
  actor.cue = step->cue;
}

}  // namespace

void StartSequence(Actor& actor, const AnimStep* first) { MakeCurrent(actor, first); }

void AdvanceStep(Actor& actor) {
  const std::int16_t old = actor.ticksLeft;
  actor.ticksLeft = std::int16_t(old - 1);
  // The old count is tested, so ticks = 2 lasts three updates: 2, 1, 0.
  if (old > 0 || actor.step == nullptr) return;
  switch (actor.cue) {
    case kCueHold:
      MakeCurrent(actor, actor.step);
      break;
    case kCueJump:
      MakeCurrent(actor, actor.step->jumpTarget);
      break;
    default:
      MakeCurrent(actor, actor.step + 1);
      break;
  }
}
