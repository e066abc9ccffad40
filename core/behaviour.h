// The three fighter behaviour routines: small state machines over phase and sub-state that
// start sequences, wait for cue codes and move the actor with its speeds.
#pragma once

#include "core/actor.h"
#include "core/scene_seam.h"

enum Routine : std::uint8_t {
  RollAndPunch = 0,
  SomersaultAndDoublePunch = 1,
  DropInAndPose = 2,
};

// Runs one frame of the routine named by the actor's routine field. Values that no routine
// lists do nothing.
void BehaviourStep(Actor& actor, SceneSeam& seam);
