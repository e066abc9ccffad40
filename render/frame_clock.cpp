/*
 * Spreads start-up over separate frames: the first loads sprites and sounds, the second places the
 * actors, and later ones animate. RunFrameBatch hands RunFrame to PaceFrames, which holds each
 * frame to at least kShortestFrame.
 */
#include "render/frame_clock.h"

#include "core/scene.h"
#include "platform/mmsystem/mmsystem.h"
#include "platform/user/user.h"
#include "render/animated_frame.h"
#include "render/platform_seam.h"
#include "render/sound_cues.h"
#include "render/surfaces.h"

FrameClock gFrameClock;

void RunFrame(HWND window) {
  HDC dc = GetDC(window);
  if (!gFrameClock.resourcesLoaded) {
    gFrameClock.resourcesLoaded = 1;
    LoadSpriteSheet(dc);
    LoadSoundCues();
  } else if (!gFrameClock.actorsPlaced) {
    PlatformSeam seam(window, dc);
    PlaceActors(seam);
    gFrameClock.actorsPlaced = 1;
  } else {
    PlatformSeam seam(window, dc);
    AnimateFrame(seam, dc);
  }
  ReleaseDC(window, dc);
}

void PaceFrames(HWND window, void (*frame)(HWND window)) {
  for (int i = 0; i < kFramesPerBatch; ++i) {
    // The unsigned difference stays right when the millisecond counter wraps: from 0xFFFFFFF0 to
    // 0x10 is 32.
    const DWORD start = timeGetTime();
    frame(window);
    // Asked again after each sleep, so an early wake-up never shortens the frame.
    for (DWORD elapsed = timeGetTime() - start; elapsed < kShortestFrame;
         elapsed = timeGetTime() - start) {
      Sleep(kShortestFrame - elapsed);
    }
  }
}

void RunFrameBatch(HWND window) { PaceFrames(window, RunFrame); }
