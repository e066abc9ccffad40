/*
 * Carries out the two shared moves and the small motion helpers. Each move is called once a frame
 * until its final hold cue hands over through EnterPhase. Dive and roll keep the direction in the
 * sign of speedX, while the rising punch keeps a positive starting speed and lets MoveForward
 * apply the facing; mixing the two would send a mirrored actor backwards.
 */
#include "core/moves.h"

#include "core/sequencer.h"

void MoveForward(Actor& actor) {
  actor.x = actor.facing == 0 ? FixedSub(actor.x, actor.speedX) : FixedAdd(actor.x, actor.speedX);
}

void Fall(Actor& actor) {
  actor.y = FixedSub(actor.y, actor.speedY);
  actor.speedY = FixedSub(actor.speedY, actor.gravity);
}

void EnterPhase(Actor& actor, std::uint8_t phase) {
  actor.phase = phase;
  actor.subState = 0;
}

void DiveAndRoll(Actor& actor, std::uint8_t nextPhase) {
  switch (actor.subState) {
    case 0:
      StartSequence(actor, &kAnimSteps[DiveSeq]);
      actor.subState = 1;
      actor.speedX = actor.facing == 0 ? kRollSpeed : -kRollSpeed;
      break;
    case 1:
      AdvanceStep(actor);
      actor.x = FixedSub(actor.x, actor.speedX);
      if (actor.cue == kCueHold) {
        StartSequence(actor, &kAnimSteps[RollSeq]);
        actor.subState = 2;
        // This comes on top of the ordinary 4 pixels, so the frame that switches to the roll
        // shifts the actor by 68.
        actor.x = actor.facing == 0 ? FixedSub(actor.x, kRollJump) : FixedAdd(actor.x, kRollJump);
      }
      break;
    case 2:
      AdvanceStep(actor);
      actor.x = FixedSub(actor.x, actor.speedX);
      if (actor.cue == kCueHold) EnterPhase(actor, nextPhase);
      break;
    default:
      break;
  }
}

void RisingPunch(Actor& actor, SceneSeam& seam, std::uint8_t nextPhase) {
  switch (actor.subState) {
    case 0:
      StartSequence(actor, &kAnimSteps[RisingPunchSeq]);
      actor.subState = 1;
      actor.speedX = kPunchSpeed;
      actor.speedY = kPunchSpeed;
      actor.decelX = kDecel;
      actor.gravity = kGravity;
      seam.playSoundCue(kSoundRisingPunch);
      break;
    case 1:  // crouch: the first airborne step ends it
      AdvanceStep(actor);
      if (actor.cue == 10) actor.subState = 2;
      break;
    case 2:  // flight, until the horizontal speed has run out
      AdvanceStep(actor);
      Fall(actor);
      MoveForward(actor);
      actor.speedX = FixedSub(actor.speedX, actor.decelX);
      // The 17th flight frame takes speedX from 0 to -0.5. By then the actor is 85 pixels up with
      // speedY at 1.625, so sub-state 3 still rises a little before it falls.
      if (actor.speedX < 0) actor.subState = 3;
      break;
    case 3:  // descent, standing still on the landing steps
      AdvanceStep(actor);
      if (actor.cue == kCueHold) {
        EnterPhase(actor, nextPhase);
      } else if (actor.cue != 12) {
        Fall(actor);
      }
      break;
    default:
      break;
  }
}
