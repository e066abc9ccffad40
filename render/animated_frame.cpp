#include "render/animated_frame.h"

#include "core/scene.h"
#include "render/dirty_flush.h"
#include "render/sprite_drawing.h"

void AnimateFrame(SceneSeam& seam, HDC windowDc) {
  // Both erases come first, so actor 2's erase never cuts into actor 1's fresh drawing.
  for (Actor& actor : gActors) {
    actor.prevX = actor.x;
    actor.prevY = actor.y;
    EraseActor(windowDc, actor);
  }
  for (Actor& actor : gActors) UpdateActor(seam, actor);
  FlushDirtyList(windowDc);
}
