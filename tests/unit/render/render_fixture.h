// A saver window over a known desktop picture, with a small 8-bit sheet registered as the
// program's bitmap 111, so that the renderer's surfaces and drawing run on the real layer.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/actor.h"
#include "platform/gdi/display.h"
#include "platform/gdi/live_objects.h"
#include "platform/kernel/live_objects.h"
#include "platform/kernel/module.h"
#include "test_window.h"
#include "render/dirty_list.h"
#include "render/render_state.h"
#include "common/shell_state.h"

// The fixture's sheet: 16 x 8 pixels, index 0 black, index i > 0 a colour of its own.
constexpr int kFixtureSheetWidth = 16;
constexpr int kFixtureSheetHeight = 8;

inline COLORREF FixtureColor(int index) {
  return index == 0 ? RGB(0, 0, 0) : RGB(BYTE(index * 8), BYTE(255 - index * 8), 100);
}

// The picture: a 6 x 4 frame at (4, 2) with a few black (transparent) pixels, and a mark in
// the top-left corner so the mirrored sheet can be told apart.
inline int FixtureSheetIndex(int x, int y) {
  if (x == 0 && y == 0) return 60;
  if (x < 4 || x >= 10 || y < 2 || y >= 6) return 0;
  if ((x + y) % 3 == 0) return 0;
  return 1 + (x - 4) + (y - 2) * 6;
}

inline COLORREF DesktopColor(int x, int y) { return RGB(BYTE(x * 3), BYTE(y * 3), 0x40); }

// The fixture frame: 6 x 4 at (4, 2) with its hot spot at (2, 3).
inline constexpr SpriteFrame kFixtureFrame{6, 4, 2, 3, 4, 2};
inline constexpr AnimStep kFixtureStep{&kFixtureFrame, 0, 0, nullptr};

std::vector<BYTE> FixtureSheetDib();

class RenderFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the saver-like window of width x height with the desktop picture in it, the back
  // buffer, and (with loadSheet) both sheets and the snapshot.
  void OpenWindow(int width, int height, bool loadSheet = true);

  COLORREF backBuffer(int x, int y) const;
  COLORREF screen(int x, int y) const;

  HWND window;
  HDC windowDc;
  std::vector<BYTE> sheet = FixtureSheetDib();
  std::vector<ResourceEntry> resources;
  gdi::LiveObjects gdiAtStart;
};
