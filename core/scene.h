// The scene: the two actors over the play area, their one-time placement, the per-frame
// update around the behaviour step, and the return of an actor that has left the play area.
#pragma once

#include "core/actor.h"
#include "core/scene_seam.h"

// How far outside the play area an actor may stand before it is respawned.
constexpr std::int16_t kEdgeMargin = 128;

// Seeds the random sequence and puts actor 1 right of the play area facing left and actor 2
// left of it facing right, both at mid height.
void PlaceActors(SceneSeam& seam);

// One frame of one actor: behaviour, drawing, then the edge test and respawn.
void UpdateActor(SceneSeam& seam, Actor& actor);

bool IsOutside(const Actor& actor, const PlayArea& area);

// Hands the actor to the next routine at a new place chosen at random.
void RespawnActor(Actor& actor, const PlayArea& area);

// Program-start state for every record of the core.
void ResetScene();
