// A scene seam over a window for tests and benchmarks: the play area is the window's client
// area, the seed is fixed, drawing goes through the renderer, and sound cues are counted.
#pragma once

#include <array>

#include "core/scene_seam.h"
#include "test_window.h"
#include "render/sprite_drawing.h"

class DrawingSeam final : public SceneSeam {
 public:
  DrawingSeam(HWND window, HDC dc, std::uint16_t seed) : window_(window), dc_(dc), seed_(seed) {}

  PlayArea playArea() override {
    RECT r;
    GetClientRect(window_, &r);
    return {r.left, r.top, r.right, r.bottom};
  }
  std::uint16_t seedTime() override { return seed_; }
  void drawActor(Actor& actor) override { DrawActor(dc_, actor); }
  void playSoundCue(int cue) override { ++cuesPlayed[cue & 3]; }

  void setDc(HDC dc) { dc_ = dc; }

  std::array<int, 4> cuesPlayed{};  // by cue number modulo 4

 private:
  HWND window_;
  HDC dc_;
  std::uint16_t seed_;
};
