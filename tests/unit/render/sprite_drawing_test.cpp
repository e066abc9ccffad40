/*
 * Draws and erases the fixture's frame with DrawActor and EraseActor and compares the back buffer,
 * the dirty list and, after FlushDirtyList, the window with colours computed from the fixture's
 * formulas. Drawing uses an actor's current step, place and facing and notes the step in
 * drawnStep; erasing uses drawnStep with the prev fields. No scene update runs here, so the tests
 * copy the place into the prev fields themselves before an erase. OpenWindow has to come first, as
 * it makes the surfaces and the DC they draw with.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "render/dirty_flush.h"
#include "render/sprite_drawing.h"
#include "render/surfaces.h"
#include "render_fixture.h"

namespace {

// 16.16 fixed point, with fractions allowed: -0.5 becomes -32768, whose integer part is -1.
constexpr Fixed16 Px(double pixels) { return Fixed16(pixels * 65536); }

class SpriteDrawing : public RenderFixture {
 protected:
  // Leaves the prev fields and drawnStep at their defaults, so an erase needs a drawing and a
  // filled-in previous place first.
  Actor actorAt(double x, double y, std::uint8_t facing) {
    Actor actor;
    actor.step = &kFixtureStep;
    actor.x = Px(x);
    actor.y = Px(y);
    actor.facing = facing;
    return actor;
  }

  // The frame's picture column for a destination column, by facing.
  static int sheetX(int column, std::uint8_t facing) {
    // Mirrored, the columns run backwards: column 0 shows sheet column 4 + 5 = 9.
    return kFixtureFrame.srcX + (facing == 0 ? column : kFixtureFrame.width - 1 - column);
  }

  // The back buffer shows the frame's non-black pixels at (left, top) over the desktop
  // (or only their black silhouette).
  void expectFrameAt(int left, int top, std::uint8_t facing, bool silhouetteOnly = false) {
    for (int row = 0; row < kFixtureFrame.height; ++row) {
      for (int column = 0; column < kFixtureFrame.width; ++column) {
        const int index = FixtureSheetIndex(sheetX(column, facing), kFixtureFrame.srcY + row);
        const int x = left + column, y = top + row;
        // Index 0 is transparent, so the desktop must show through there. This holds only where
        // nothing else has been drawn or erased before.
        const COLORREF expected = index == 0       ? DesktopColor(x, y)
                                  : silhouetteOnly ? RGB(0, 0, 0)
                                                   : FixtureColor(index);
        EXPECT_EQ(backBuffer(x, y), expected) << "at " << x << "," << y;
      }
    }
  }
};

TEST_F(SpriteDrawing, TheSnapshotHoldsTheDesktopAndTheMirrorIsReflected) {
  OpenWindow(40, 30);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{39, 29}, std::pair{17, 5}}) {
    EXPECT_EQ(backBuffer(x, y), DesktopColor(x, y));
  }
  EXPECT_EQ(gRender.sheetWidth, kFixtureSheetWidth);
  for (int k = 0; k < kFixtureSheetWidth; ++k) {
    for (int y = 0; y < kFixtureSheetHeight; ++y) {
      // Sheet column k lies at 15 - k in the mirror, so the mark at the top left turns up at the
      // top right.
      EXPECT_EQ(GetPixel(gRender.mirrorDc, kFixtureSheetWidth - 1 - k, y),
                FixtureColor(FixtureSheetIndex(k, y)));
      EXPECT_EQ(GetPixel(gRender.sheetDc, k, y), FixtureColor(FixtureSheetIndex(k, y)));
    }
  }
}

TEST_F(SpriteDrawing, PlacementAndDirtyRectangleForBothFacings) {
  OpenWindow(40, 30);
  Actor stored = actorAt(10, 10, 0);    // left = 10 - hotX 2
  Actor mirrored = actorAt(30, 25, 1);  // left = 30 + hotX 2 - width 6
  DrawActor(windowDc, stored);
  DrawActor(windowDc, mirrored);
  expectFrameAt(8, 7, 0);
  expectFrameAt(26, 22, 1);
  // The tops are 10 - 3 = 7 and 25 - 3 = 22. The two rectangles lie far apart, so each keeps an
  // entry of its own, in drawing order.
  EXPECT_EQ(gDirtyList.entries[0], (DirtyRect{1, 8, 7, 6, 4}));
  EXPECT_EQ(gDirtyList.entries[1], (DirtyRect{1, 26, 22, 6, 4}));
  EXPECT_EQ(stored.drawnStep, &kFixtureStep);
}

// A drawing that blended its colours with what is already there would change on the second pass.
TEST_F(SpriteDrawing, DrawingTwiceEqualsDrawingOnce) {
  OpenWindow(40, 30);
  Actor actor = actorAt(20, 20, 0);
  DrawActor(windowDc, actor);
  DrawActor(windowDc, actor);
  expectFrameAt(18, 17, 0);
}

TEST_F(SpriteDrawing, EraseLeavesABlackSilhouette) {
  OpenWindow(40, 30);
  Actor actor = actorAt(20, 20, 1);
  DrawActor(windowDc, actor);
  // Without these copies the erase would not land on the drawing, because it does not look at the
  // current place.
  actor.prevX = actor.x;
  actor.prevY = actor.y;
  actor.prevFacing = actor.facing;
  EraseActor(windowDc, actor);
  // Facing 1 puts the left edge at 20 + 2 - 6 = 16, and the erase has to use the same mirrored
  // placement as the drawing.
  expectFrameAt(16, 17, 1, /*silhouetteOnly=*/true);
  EXPECT_EQ(actor.drawnStep, &kFixtureStep) << "erasing does not change the drawn step";
}

TEST_F(SpriteDrawing, EraseUsesThePreviousPlaceFacingAndTheDrawnStep) {
  OpenWindow(40, 30);
  Actor actor = actorAt(10, 10, 0);
  DrawActor(windowDc, actor);
  // The update that follows turns the actor, moves it and starts another step; the erase
  // still takes the last drawing's step from drawnStep and its place from the prev fields.
  static constexpr SpriteFrame kOtherFrame{2, 2, 0, 0, 0, 0};
  // Static because the actor keeps a pointer to the step and the step one to its frame; a
  // constexpr pointer also needs a target with static storage.
  static constexpr AnimStep kOtherStep{&kOtherFrame, 0, 0, nullptr};
  actor.prevX = actor.x;
  actor.prevY = actor.y;
  actor.prevFacing = actor.facing;
  actor.x = Px(30);
  actor.y = Px(25);
  actor.facing = 1;
  actor.step = &kOtherStep;
  EraseActor(windowDc, actor);
  expectFrameAt(8, 7, 0, /*silhouetteOnly=*/true);
  EXPECT_EQ(gDirtyList.entries[0], (DirtyRect{1, 8, 7, 6, 4}));
  EXPECT_EQ(gDirtyList.entries[1].used, 0) << "the same rectangle, merged into the first";
  // The drawn frame, mirrored at the new place, would have its left top at (26, 22) and an opaque
  // pixel at column 3, row 2, so a wrong erase would blacken this point.
  EXPECT_EQ(backBuffer(26 + 3, 22 + 2), DesktopColor(29, 24)) << "nothing at the new place";
}

TEST_F(SpriteDrawing, AnEraseInTheOtherFacingLeavesPartsOfTheLastDrawing) {
  OpenWindow(40, 30);
  Actor actor = actorAt(20, 20, 0);
  DrawActor(windowDc, actor);
  actor.prevX = actor.x;
  actor.prevY = actor.y;
  actor.prevFacing = 1;  // a pose picked a new facing after the copy into prevFacing
  EraseActor(windowDc, actor);
  // The mirrored mask lands 2 pixels left of the stored drawing (x 16 instead of 18): the
  // drawing's rightmost columns stay, the mask's shape is blackened.
  for (int row = 0; row < 4; ++row) {
    const int x = 18 + 5;  // the drawing's last column, outside the mirrored mask (16..21)
    const int index = FixtureSheetIndex(sheetX(5, 0), 2 + row);
    EXPECT_EQ(backBuffer(x, 17 + row), index == 0 ? DesktopColor(x, 17 + row) : FixtureColor(index));
    // The mask's first two columns, x 16 and 17, lie left of the drawing, so there the erase
    // blackens desktop.
    for (int column = 0; column < 6; ++column) {
      if (FixtureSheetIndex(sheetX(column, 1), 2 + row) != 0) {
        EXPECT_EQ(backBuffer(16 + column, 17 + row), RGB(0, 0, 0));
      }
    }
  }
}

TEST_F(SpriteDrawing, NothingHappensWithoutAStep) {
  OpenWindow(40, 30);
  Actor actor;
  DrawActor(windowDc, actor);
  EraseActor(windowDc, actor);
  EXPECT_EQ(actor.drawnStep, nullptr);
  // The first rectangle added to an empty list goes into entry 0, so an unused entry 0 means that
  // neither call added one.
  EXPECT_EQ(gDirtyList.entries[0].used, 0);
}

TEST_F(SpriteDrawing, AFramePartlyOffTheBufferIsClippedButItsRectangleIsWhole) {
  OpenWindow(40, 30);
  Actor actor = actorAt(-0.5, 1, 0);  // integer x -1: destination (-3, -2)
  DrawActor(windowDc, actor);
  // The position stays negative and the size full: clipping to the buffer is left to the copying.
  EXPECT_EQ(gDirtyList.entries[0], (DirtyRect{1, -3, -2, 6, 4}));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // The first three columns and two rows fall outside, so buffer pixel (0, 0) shows column 3,
      // row 2 of the frame.
      const int index = FixtureSheetIndex(kFixtureFrame.srcX + x + 3, kFixtureFrame.srcY + y + 2);
      EXPECT_EQ(backBuffer(x, y), index == 0 ? DesktopColor(x, y) : FixtureColor(index));
    }
  }
  // The frame ends at -3 + 6 = 3, so this is the first column beyond it.
  EXPECT_EQ(backBuffer(3, 0), DesktopColor(3, 0));
  FlushDirtyList(windowDc);
  EXPECT_EQ(gDirtyList.entries[0].used, 0);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(screen(x, y), backBuffer(x, y)) << "the visible part";
  }
}

TEST_F(SpriteDrawing, FlushCopiesOnlyTheDirtyRectanglesOnce) {
  OpenWindow(40, 30);
  Actor actor = actorAt(20, 20, 0);
  DrawActor(windowDc, actor);
  // Something changed in the back buffer outside every dirty rectangle never reaches the
  // screen.
  SetPixel(gRender.backBufferDc, 2, 2, RGB(1, 2, 3));
  FlushDirtyList(windowDc);
  EXPECT_EQ(screen(2, 2), DesktopColor(2, 2));
  for (int x = 18; x < 24; ++x) EXPECT_EQ(screen(x, 18), backBuffer(x, 18));
  // Lies inside the rectangle just flushed, so it would reach the screen if that entry had
  // survived.
  SetPixel(gRender.backBufferDc, 19, 18, RGB(9, 9, 9));
  FlushDirtyList(windowDc);
  EXPECT_NE(screen(19, 18), RGB(9, 9, 9)) << "the list was emptied by the first flush";
}

TEST_F(SpriteDrawing, PaletteScreenDrawsTheSameShapes) {
  // Has to precede OpenWindow, which creates the surfaces for the screen format in force; TearDown
  // restores true colour.
  setScreenFormat(ScreenFormat::kPalette8);
  OpenWindow(40, 30);
  EXPECT_EQ(gRender.paletteDevice, 1);
  EXPECT_EQ(gRender.paletteColorCount, 256);
  // Taken before the drawing, because a palette screen may show the desktop in nearby colours
  // instead of the exact DesktopColor values.
  COLORREF snapshot[4][6];
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 6; ++column) snapshot[row][column] = backBuffer(18 + column, 17 + row);
  }
  Actor actor = actorAt(20, 20, 0);
  DrawActor(windowDc, actor);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 6; ++column) {
      if (FixtureSheetIndex(sheetX(column, 0), 2 + row) == 0) {
        EXPECT_EQ(backBuffer(18 + column, 17 + row), snapshot[row][column]) << "transparent";
      }
    }
  }
  // The sheet's colours were realised into the system palette, so they show exactly.
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 6; ++column) {
      const int index = FixtureSheetIndex(sheetX(column, 0), 2 + row);
      if (index != 0) {
        EXPECT_EQ(backBuffer(18 + column, 17 + row), FixtureColor(index));
      }
    }
  }
  actor.prevX = actor.x;
  actor.prevY = actor.y;
  EraseActor(windowDc, actor);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 6; ++column) {
      const int index = FixtureSheetIndex(sheetX(column, 0), 2 + row);
      if (index != 0) {
        // Black is expected at the opaque pixels alone; the transparent ones are not looked at
        // again.
        EXPECT_EQ(backBuffer(18 + column, 17 + row), RGB(0, 0, 0));
      }
    }
  }
}

TEST_F(SpriteDrawing, ReleaseLeavesNothingAlive) {
  OpenWindow(40, 30);
  Actor actor = actorAt(20, 20, 0);
  // Repeats a frame's whole cycle so that an object leaked in any one step adds up. The first
  // round erases before anything has been drawn, which must also be harmless.
  for (int i = 0; i < 50; ++i) {
    actor.prevX = actor.x;
    actor.prevY = actor.y;
    EraseActor(windowDc, actor);
    DrawActor(windowDc, actor);
    FlushDirtyList(windowDc);
  }
  ReleaseSurfaces();
  ReleaseDC(window, windowDc);
  // Keeps TearDown from releasing the DC a second time.
  windowDc = nullptr;
  EXPECT_EQ(gdi::liveObjects(), gdiAtStart);
  EXPECT_EQ(kernel::liveObjects().loadedResources, 0u);
}

// With loadSheet false the sheets are not loaded, so ReleaseSurfaces has to cope with surfaces
// that were not created.
TEST_F(SpriteDrawing, ReleasingBeforeTheFirstFrameReleasesOnlyTheBackBuffer) {
  OpenWindow(40, 30, /*loadSheet=*/false);
  ReleaseSurfaces();
  ReleaseDC(window, windowDc);
  windowDc = nullptr;
  EXPECT_EQ(gdi::liveObjects(), gdiAtStart);
}

}  // namespace
