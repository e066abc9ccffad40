// Plays an animation sequence on an actor, one step per update.
#pragma once

#include "core/actor.h"

// Makes the step current with its ticks and cue; drawnStep is left alone.
void StartSequence(Actor& actor, const AnimStep* first);

// Counts the current step down by one update and, when its time is up, moves on as its cue
// says: a hold step stays, a jump step goes to its target, any other step to the next one.
void AdvanceStep(Actor& actor);
