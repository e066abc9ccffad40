// The layer's screen is the box around the outputs' logical places, wherever they sit, cut to
// the largest bitmap the layer holds, and each output's surface is placed in it from the box's
// corner.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/wayland/screen_box.h"
#include "platform/pixels/surface.h"

namespace {

using host::PlaceRect;

TEST(ScreenBox, SurroundsEveryOutputWhereverItSits) {
  struct Case {
    const char* layout;
    std::vector<PlaceRect> outputs;
    PlaceRect box;
  };
  // A PlaceRect is x, y, width and height, not four edges. In the row left of and above the
  // origin, the box runs from -1280 to 1920 and from -200 to 1080, which gives 3200 by 1280; the
  // second output ends at 824, above the first one's bottom.
  const Case cases[] = {
      {"one output", {{0, 0, 1920, 1080}}, {0, 0, 1920, 1080}},
      {"side by side, different heights",
       {{0, 0, 800, 600}, {800, 0, 640, 480}},
       {0, 0, 1440, 600}},
      {"one left of and above the origin",
       {{0, 0, 1920, 1080}, {-1280, -200, 1280, 1024}},
       {-1280, -200, 3200, 1280}},
      {"a gap between them", {{0, 0, 100, 100}, {300, 500, 100, 100}}, {0, 0, 400, 600}},
      {"an output without a size yet is left out",
       {{5000, 5000, 0, 0}, {10, 20, 300, 200}},
       {10, 20, 300, 200}},
      {"no output", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    EXPECT_EQ(host::boxAroundOutputs(c.outputs), c.box);
  }
}

TEST(ScreenBox, PlacesAnOutputFromTheBoxCorner) {
  const PlaceRect box{-1280, -200, 3200, 1280};
  // The box's corner is subtracted and the size kept: 0 - (-1280) = 1280 and 0 - (-200) = 200.
  EXPECT_EQ(host::placeOnScreen(PlaceRect{0, 0, 1920, 1080}, box),
            (PlaceRect{1280, 200, 1920, 1080}));
  EXPECT_EQ(host::placeOnScreen(PlaceRect{-1280, -200, 1280, 1024}, box),
            (PlaceRect{0, 0, 1280, 1024}));
}

TEST(ScreenBox, TheLayersScreenIsAsMuchOfTheBoxAsTheLayerHolds) {
  struct Case {
    const char* layout;
    PlaceRect box;
    PlaceRect screen;
  };
  // Two limits apply in order, each side first and then the pixel count, and the corner never
  // moves. 8192 by 8192 is exactly 67108864 pixels and passes whole. A width of 40000 becomes
  // 32767, and 67108864 / 32767 leaves 2048 full rows. The tall box loses rows to the side limit
  // alone.
  const Case cases[] = {
      {"an ordinary box as it is", {-1280, -200, 3200, 1280}, {-1280, -200, 3200, 1280}},
      {"the largest the layer holds", {0, 0, 8192, 8192}, {0, 0, 8192, 8192}},
      // 67108864 / 23040 = 2912 rows.
      {"three 8K outputs side by side lose rows", {0, 0, 23040, 4320}, {0, 0, 23040, 2912}},
      {"a side past 32767 is cut, then the rows", {5, 7, 40000, 3000}, {5, 7, 32767, 2048}},
      {"a tall narrow box keeps its rows", {0, 0, 1000, 40000}, {0, 0, 1000, 32767}},
      {"no box", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const PlaceRect screen = host::layerScreenOf(c.box);
    EXPECT_EQ(screen, c.screen);
    // Ties the cut to the limit Surface itself enforces, so the two cannot drift apart unnoticed.
    // The empty screen is excused because it has no size to allow.
    EXPECT_TRUE(screen.empty() || Surface::sizeAllowed(screen.width, screen.height));
  }
}

}  // namespace
