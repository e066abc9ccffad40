/*
 * Advances an actor by one frame: routine picks a step function, phase picks a move, and subState
 * picks the stage inside it. Sub-state 0 only sets a move up; later frames advance the sequence
 * first and then act on the cue it leaves in the actor. On a move's final hold cue the next phase
 * is entered, and its setup runs on the following frame. The phases of a routine form a loop.
 */
#include "core/behaviour.h"

#include "core/moves.h"
#include "core/random.h"
#include "core/sequencer.h"

namespace {

void Somersault(Actor& actor) {
  switch (actor.subState) {
    case 0:
      StartSequence(actor, &kAnimSteps[SomersaultSeq]);
      actor.subState = 1;
      // The direction is in the sign of speedX here, and x is always reduced by it: facing 1 gives
      // -4, so x grows by 4 a frame.
      actor.speedX = actor.facing == 0 ? kRollSpeed : -kRollSpeed;
      actor.speedY = kPunchSpeed;
      break;
    case 1:
      AdvanceStep(actor);
      if (actor.cue == kCueHold) {
        EnterPhase(actor, 1);
      } else if (actor.cue != 10) {  // standing still on the stance after the landing
        actor.x = FixedSub(actor.x, actor.speedX);
        actor.y = FixedSub(actor.y, actor.speedY);
        // Starting at 8 and losing 3/8 a frame, the speed stays positive for 22 moves, a rise of
        // 89.375 pixels, then turns negative and brings the actor down.
        actor.speedY = FixedSub(actor.speedY, kSomersaultFallRate);
      }
      break;
    default:
      break;
  }
}

// A ground punch that slides forward, then a full rising punch.
void DoublePunch(Actor& actor, SceneSeam& seam) {
  switch (actor.subState) {
    case 0:
      StartSequence(actor, &kAnimSteps[DoublePunchSeq]);
      actor.subState = 1;
      seam.playSoundCue(kSoundDoublePunch);
      break;
    case 1:  // wind-up
      AdvanceStep(actor);
      if (actor.cue != kCuePlain) {
        actor.subState = 2;
        actor.speedX = kPunchSpeed;
        actor.decelX = kDecel;
      }
      break;
    case 2:  // ground punch
      AdvanceStep(actor);
      // Cue 10 still keeps the actor in place; the slide starts with cue 11. From 8 pixels a
      // frame, losing 0.5 each time, it covers 68 pixels in 16 moves.
      if (actor.cue >= 11) {
        MoveForward(actor);
        actor.speedX = FixedSub(actor.speedX, actor.decelX);
        if (actor.speedX < 0) {  // the slide stops and stays stopped
          actor.speedX = 0;
          actor.decelX = 0;
        }
        if (actor.cue == 12) {
          actor.subState = 3;
          actor.speedX = kSecondPunchSpeedX;
          actor.speedY = kSecondPunchSpeedY;
          // The end of the slide has cleared decelX. Left at zero, it would hold speedX at 12 and
          // sub-state 4 would never be reached.
          actor.decelX = kDecel;
          actor.gravity = kGravity;
          seam.playSoundCue(kSoundSecondPunch);
        }
      }
      break;
    case 3:  // rising punch: up only while airborne, forward until the speed runs out
      AdvanceStep(actor);
      if (actor.cue == 14) Fall(actor);
      MoveForward(actor);
      actor.speedX = FixedSub(actor.speedX, actor.decelX);
      if (actor.speedX < 0) actor.subState = 4;
      break;
    case 4:  // descent, standing still on the landing steps
      AdvanceStep(actor);
      if (actor.cue == kCueHold) {
        EnterPhase(actor, 0);
      } else if (actor.cue != 16) {
        Fall(actor);
      }
      break;
    default:
      break;
  }
}

void DropIn(Actor& actor) {
  switch (actor.subState) {
    case 0:
      StartSequence(actor, &kAnimSteps[DropInSeq]);
      actor.subState = 1;
      // This makes a small hop first: 2, less 3/8 a frame, lifts the actor 6.375 pixels over six
      // moves before it drops.
      actor.speedY = kDropInSpeedY;
      actor.gravity = kGravity;
      break;
    case 1:
      AdvanceStep(actor);
      if (actor.cue == kCueHold) {
        EnterPhase(actor, 1);
      } else if (actor.cue != 10) {
        Fall(actor);
      }
      break;
    default:
      break;
  }
}

// A pose stands still with a facing drawn at random; the victory pose also cheers.
void Pose(Actor& actor, SceneSeam& seam, int firstStep, int sound, std::uint8_t nextPhase) {
  switch (actor.subState) {
    case 0:
      StartSequence(actor, &kAnimSteps[firstStep]);
      actor.subState = 1;
      actor.facing = std::uint8_t(NextRandom() & 1);
      if (sound != 0) seam.playSoundCue(sound);
      break;
    case 1:
      AdvanceStep(actor);
      if (actor.cue == kCueHold) EnterPhase(actor, nextPhase);
      break;
    default:
      break;
  }
}

void RollAndPunchStep(Actor& actor, SceneSeam& seam) {
  switch (actor.phase) {
    case 0: DiveAndRoll(actor, 1); break;
    case 1: RisingPunch(actor, seam, 0); break;
    default: break;
  }
}

void SomersaultAndDoublePunchStep(Actor& actor, SceneSeam& seam) {
  switch (actor.phase) {
    case 0: Somersault(actor); break;
    case 1: DoublePunch(actor, seam); break;
    default: break;
  }
}

void DropInAndPoseStep(Actor& actor, SceneSeam& seam) {
  switch (actor.phase) {
    // DropIn itself goes on to phase 1; the other moves are told their successor, which gives 0,
    // 1, 2, 3, 4 and back to 0. A repeated drop-in starts from wherever the actor then is.
    case 0: DropIn(actor); break;
    case 1: Pose(actor, seam, FistPoseSeq, 0, 2); break;
    case 2: DiveAndRoll(actor, 3); break;
    case 3: RisingPunch(actor, seam, 4); break;
    case 4: Pose(actor, seam, VictoryPoseSeq, kSoundVictory, 0); break;
    default: break;
  }
}

}  // namespace

void BehaviourStep(Actor& actor, SceneSeam& seam) {
  switch (actor.routine) {
    case RollAndPunch: RollAndPunchStep(actor, seam); break;
    case SomersaultAndDoublePunch: SomersaultAndDoublePunchStep(actor, seam); break;
    case DropInAndPose: DropInAndPoseStep(actor, seam); break;
    default: break;
  }
}
