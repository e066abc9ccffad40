// The recorder's measure of a picture that shows both fighters: the share of each drawn
// figure's pixels, placed on the frame's hot spot and mirrored with the facing, that lies on
// the screen, for the fighter that shows less.
#include "tools/record/fighters_in_view.h"

#include <gtest/gtest.h>

#include "tools/sheetgen/palette.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// The made-up figure: the stance frame's ten leftmost columns, in one colour and the sheet's
// second black, which is as transparent as the first.
constexpr int kFigureColumns = 10;

const SpriteFrame& kStance = *kAnimSteps[StanceSeq].frame;

sheetgen::IndexImage Sheet() {
  sheetgen::IndexImage sheet(kSheetWidth, kSheetHeight);
  for (int j = 0; j < kStance.height; ++j) {
    for (int i = 0; i < kStance.width; ++i) {
      sheet.at(kStance.srcX + i, kStance.srcY + j) = i < kFigureColumns ? 17 : sheetgen::kSecondBlackIndex;
    }
  }
  return sheet;
}

// The actor placed so that its frame's left edge and top edge are at (left, top).
Actor Drawn(int left, int top, std::uint8_t facing) {
  Actor actor{};
  const int x = facing == 0 ? left + kStance.hotX : left + kStance.width - kStance.hotX;
  actor.x = x * kFixedOne;
  actor.y = (top + kStance.hotY) * kFixedOne;
  actor.facing = facing;
  actor.drawnStep = &kAnimSteps[StanceSeq];
  return actor;
}

TEST(FightersInView, IsTheShareOnScreenOfTheFigureThatShowsLess) {
  const record::FightersInView inView(Sheet());
  const Actor inside = Drawn(100, 50, 0);
  const int w = kStance.width;
  const double column = 1.0 / kFigureColumns;
  const double row = 1.0 / kStance.height;
  struct Case {
    const char* name;
    Actor other;
    double expected;
  };
  const Case cases[] = {
      {"both inside", Drawn(10, 10, 1), 1},
      {"the frame's empty part off the right edge", Drawn(kWidth - kFigureColumns, 0, 0), 1},
      {"the figure a column past the right edge", Drawn(kWidth - kFigureColumns + 1, 0, 0), 1 - column},
      {"mirrored, the empty part off the left edge", Drawn(kFigureColumns - w, 0, 1), 1},
      {"mirrored, the figure three columns off the left", Drawn(kFigureColumns - w - 3, 0, 1), 1 - 3 * column},
      {"mirrored, the figure off the right edge", Drawn(kWidth - kFigureColumns, 0, 1), 0},
      {"a row past the top", Drawn(50, -1, 0), 1 - row},
      {"half below the bottom", Drawn(50, kHeight - kStance.height / 2, 0), 0.5},
      {"not drawn yet", Actor{}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(inView.share({inside, c.other}, kWidth, kHeight), c.expected);
    EXPECT_DOUBLE_EQ(inView.share({c.other, inside}, kWidth, kHeight), c.expected);
  }
}

}  // namespace
