// The host's copy of the presented screen: it outlives the screen it was taken from, takes
// only the rectangles presented (clipped to the screen), and starts over on a screen of
// another size or format.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/host/wayland/shown_screen.h"

namespace {

using host::ShownScreen;

// The screen is handed over by pointer so a test can destroy it before reading the copy. Where a
// call passes the dereferenced result directly, the screen dies at the end of that statement, so
// take must have copied the pixels by then.
std::unique_ptr<Surface> filledScreen(int width, int height, std::uint32_t value,
                                      PixelFormat format = PixelFormat::kXrgb32) {
  auto screen = std::make_unique<Surface>(width, height, format);
  screen->fill(value);
  return screen;
}

TEST(ShownScreen, NothingPresentedGivesNoPicture) {
  ShownScreen shown;
  EXPECT_EQ(shown.picture(), nullptr);
}

TEST(ShownScreen, KeepsThePixelsAfterTheScreenWent) {
  ShownScreen shown;
  std::unique_ptr<Surface> screen = filledScreen(40, 30, 0x123456);
  const RECT none[1]{};
  // The span has length zero, so no rectangle is named, yet the whole screen is expected: the
  // first present has no earlier picture to add to.
  shown.take(*screen, std::span<const RECT>(none, 0));
  screen.reset();
  ASSERT_NE(shown.picture(), nullptr);
  EXPECT_EQ(shown.picture()->width(), 40);
  EXPECT_EQ(shown.picture()->height(), 30);
  EXPECT_EQ(shown.picture()->pixel(0, 0), 0x123456u);
  EXPECT_EQ(shown.picture()->pixel(39, 29), 0x123456u);
}

TEST(ShownScreen, LaterPresentsCopyOnlyTheirRectanglesClippedToTheScreen) {
  ShownScreen shown;
  const std::vector<RECT> all{{0, 0, 40, 30}};
  shown.take(*filledScreen(40, 30, 0x111111), all);
  // Rectangles that reach past every edge, one wholly outside, one empty.
  const std::vector<RECT> rectangles{{-5, -5, 3, 2}, {35, 25, 60, 50}, {50, 0, 60, 10}, {9, 9, 9, 20}};
  // Right and bottom edges are exclusive. The first rectangle clips to 0,0,3,2, so pixel 2,1
  // changes while 3,1 and 2,2 keep the old value. The second clips to 35,25,40,30, which takes in
  // 39,29 but not 34,29. The last has no width, so 9,9 stays.
  shown.take(*filledScreen(40, 30, 0x222222), rectangles);
  const Surface& picture = *shown.picture();
  struct Case {
    int x, y;
    std::uint32_t value;
  };
  for (const Case c : {Case{0, 0, 0x222222}, Case{2, 1, 0x222222}, Case{3, 1, 0x111111},
                       Case{2, 2, 0x111111}, Case{35, 25, 0x222222}, Case{39, 29, 0x222222},
                       Case{34, 29, 0x111111}, Case{9, 9, 0x111111}, Case{20, 15, 0x111111}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(picture.pixel(c.x, c.y), c.value);
  }
}

TEST(ShownScreen, AScreenOfAnotherSizeOrFormatIsCopiedWhole) {
  ShownScreen shown;
  const std::vector<RECT> corner{{0, 0, 1, 1}};
  shown.take(*filledScreen(40, 30, 0x111111), corner);
  // Only one corner pixel is named, so finding the new value at 63,47 shows that the rectangles
  // are ignored when the size changes.
  shown.take(*filledScreen(64, 48, 0x333333), corner);
  EXPECT_EQ(shown.picture()->width(), 64);
  EXPECT_EQ(shown.picture()->pixel(63, 47), 0x333333u);
  // The size is the same as before and only the format differs, so comparing sizes alone would
  // miss this change. The 7 is a palette index here, not a colour.
  shown.take(*filledScreen(64, 48, 7, PixelFormat::kIndex8), corner);
  EXPECT_EQ(shown.picture()->format(), PixelFormat::kIndex8);
  EXPECT_EQ(shown.picture()->pixel(63, 47), 7u);
}

TEST(ShownScreen, ForgetLeavesNoPictureUntilTheNextPresent) {
  ShownScreen shown;
  const std::vector<RECT> corner{{0, 0, 1, 1}};
  shown.take(*filledScreen(40, 30, 0x111111), corner);
  shown.forget();
  EXPECT_EQ(shown.picture(), nullptr);
  // Size and format match the forgotten picture and the rectangle covers one pixel. If forget
  // merely hid the old copy, 39,29 would still read 0x111111.
  shown.take(*filledScreen(40, 30, 0x444444), corner);
  EXPECT_EQ(shown.picture()->pixel(39, 29), 0x444444u);
}

}  // namespace
