// One animated frame in the saver's fixed order: both actors erased, then actor 1 and actor 2
// updated and drawn, then the changed rectangles copied to the window.
#pragma once

#include "core/scene_seam.h"
#include "platform/types.h"

// The seam draws through DrawActor into the back buffer; dc is the window's DC of this frame.
void AnimateFrame(SceneSeam& seam, HDC windowDc);
