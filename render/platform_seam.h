// The scene seam of the running saver: the play area is the saver window's client area, the
// seed the calendar time, drawing goes into the back buffer and cues to the sound cues.
#pragma once

#include "core/scene_seam.h"
#include "platform/types.h"

class PlatformSeam final : public SceneSeam {
 public:
  // dc is the window's device context of the current frame.
  PlatformSeam(HWND window, HDC dc) : window_(window), dc_(dc) {}

  PlayArea playArea() override;
  std::uint16_t seedTime() override;
  void drawActor(Actor& actor) override;
  void playSoundCue(int cue) override;

 private:
  HWND window_;
  HDC dc_;
};
