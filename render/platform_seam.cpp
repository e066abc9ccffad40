/*
 * Answers the scene's requests from the window and DC given at construction, so an instance serves
 * only the frame whose DC it holds.
 */
#include "render/platform_seam.h"

#include "platform/kernel/kernel.h"
#include "platform/user/user.h"
#include "render/sound_cues.h"
#include "render/sprite_drawing.h"

PlayArea PlatformSeam::playArea() {
  RECT client;
  GetClientRect(window_, &client);
  return PlayArea{client.left, client.top, client.right, client.bottom};
}

// Keeps the low 16 bits: 0x12345678 gives 0x5678.
std::uint16_t PlatformSeam::seedTime() { return std::uint16_t(calendarTime()); }

void PlatformSeam::drawActor(Actor& actor) { DrawActor(dc_, actor); }

void PlatformSeam::playSoundCue(int cue) { PlaySoundCue(cue); }
