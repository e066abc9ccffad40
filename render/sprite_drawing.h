// Drawing an actor's current frame into the back buffer through a transparency mask made
// afresh from the sheet (black is transparent), and erasing the last drawing to black.
#pragma once

#include "core/actor.h"
#include "platform/types.h"

void DrawActor(HDC windowDc, Actor& actor);
void EraseActor(HDC windowDc, Actor& actor);
