#include <gtest/gtest.h>

#include "core/scene.h"
#include "drawing_seam.h"
#include "platform/gdi/gdi.h"
#include "render/animated_frame.h"
#include "render_fixture.h"

namespace {

constexpr Fixed16 Px(int pixels) { return pixels << 16; }

// What the back buffer should hold, composed by hand from the desktop, silhouettes and
// sprites of the fixture frame (facing 0).
class Picture {
 public:
  Picture(int width, int height) : width_(width), pixels_(std::size_t(width * height)) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) at(x, y) = DesktopColor(x, y);
    }
  }
  void sprite(int left, int top, bool silhouette) {
    for (int row = 0; row < kFixtureFrame.height; ++row) {
      for (int column = 0; column < kFixtureFrame.width; ++column) {
        const int index =
            FixtureSheetIndex(kFixtureFrame.srcX + column, kFixtureFrame.srcY + row);
        if (index != 0) at(left + column, top + row) = silhouette ? RGB(0, 0, 0) : FixtureColor(index);
      }
    }
  }
  COLORREF& at(int x, int y) { return pixels_[std::size_t(y * width_ + x)]; }

 private:
  int width_;
  std::vector<COLORREF> pixels_;
};

class AnimatedFrameOrder : public RenderFixture {
 protected:
  // Two actors whose routine does nothing, so they keep their step and place.
  void placeStillActors(int x1, int y1, int x2, int y2) {
    ResetScene();
    for (Actor& actor : gActors) {
      actor.routine = 3;
      actor.step = &kFixtureStep;
    }
    gActors[0].x = Px(x1);
    gActors[0].y = Px(y1);
    gActors[1].x = Px(x2);
    gActors[1].y = Px(y2);
  }

  void expectBackBuffer(Picture& expected) {
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) wrong += backBuffer(x, y) != expected.at(x, y);
    }
    EXPECT_EQ(wrong, 0);
  }

  static constexpr int kWidth = 40;
  static constexpr int kHeight = 30;
};

// Moves actor 2 three pixels right in each of its updates, as a routine would, before it is
// drawn; actor 1 stays.
class MovingSeam final : public SceneSeam {
 public:
  explicit MovingSeam(SceneSeam& inner) : inner_(inner) {}
  PlayArea playArea() override { return inner_.playArea(); }
  std::uint16_t seedTime() override { return inner_.seedTime(); }
  void drawActor(Actor& actor) override {
    if (&actor == &gActors[1]) actor.x += Px(3);
    inner_.drawActor(actor);
  }
  void playSoundCue(int cue) override { inner_.playSoundCue(cue); }

 private:
  SceneSeam& inner_;
};

TEST_F(AnimatedFrameOrder, BothErasesComeBeforeEitherDrawingAndActorTwoIsOnTop) {
  OpenWindow(kWidth, kHeight);
  placeStillActors(20, 20, 19, 21);  // actor 1's frame at (18, 17), actor 2's overlapping it
  DrawingSeam drawing(window, windowDc, 1);
  MovingSeam seam(drawing);

  AnimateFrame(seam, windowDc);  // the first animated frame: nothing drawn yet to erase
  Picture expected(kWidth, kHeight);
  expected.sprite(18, 17, false);
  expected.sprite(20, 18, false);  // actor 2 at x 22
  expectBackBuffer(expected);

  AnimateFrame(seam, windowDc);
  // Actor 2's erase at its old place must not cut into actor 1's new drawing.
  expected.sprite(18, 17, true);
  expected.sprite(20, 18, true);
  expected.sprite(18, 17, false);
  expected.sprite(23, 18, false);  // actor 2 at x 25, drawn last
  expectBackBuffer(expected);
  for (int y = 17; y < 22; ++y) {
    for (int x = 18; x < 29; ++x) EXPECT_EQ(screen(x, y), expected.at(x, y)) << "flushed";
  }
}

TEST_F(AnimatedFrameOrder, TheEraseFollowsAPlaceGivenAfterTheLastDrawing) {
  OpenWindow(kWidth, kHeight);
  placeStillActors(20, 20, 10, 8);
  DrawingSeam seam(window, windowDc, 1);
  AnimateFrame(seam, windowDc);
  // As a respawn does: the actor is placed anew after its drawing, and the next frame's
  // erase lands at the new place, leaving the old drawing on screen.
  gActors[0].x = Px(30);
  gActors[0].y = Px(25);
  AnimateFrame(seam, windowDc);
  Picture expected(kWidth, kHeight);
  expected.sprite(18, 17, false);  // the old drawing stays
  expected.sprite(8, 5, true);
  expected.sprite(8, 5, false);
  expected.sprite(28, 22, true);
  expected.sprite(28, 22, false);
  expectBackBuffer(expected);
}

}  // namespace
