// The frame is placed as the saver places it: the hot spot on the actor's position, mirrored
// about it when the actor faces the other way.
#include "tools/record/fighters_in_view.h"

#include <algorithm>

#include "tools/sheetgen/palette.h"

namespace record {

double FightersInView::shown(const Actor& actor, int width, int height) const {
  if (actor.drawnStep == nullptr) return 0;
  const SpriteFrame& frame = *actor.drawnStep->frame;
  const int x = PixelOf(actor.x);
  const int left = actor.facing == 0 ? x - frame.hotX : x + frame.hotX - frame.width;
  const int top = PixelOf(actor.y) - frame.hotY;
  int figure = 0;
  int onScreen = 0;
  for (int j = 0; j < frame.height; ++j) {
    for (int i = 0; i < frame.width; ++i) {
      const std::uint8_t index = sheet_.at(frame.srcX + i, frame.srcY + j);
      if (index == sheetgen::kTransparentIndex || index == sheetgen::kSecondBlackIndex) continue;
      ++figure;
      const int sx = left + (actor.facing == 0 ? i : frame.width - 1 - i);
      const int sy = top + j;
      onScreen += sx >= 0 && sy >= 0 && sx < width && sy < height;
    }
  }
  return figure == 0 ? 0 : double(onScreen) / figure;
}

double FightersInView::share(const std::array<Actor, 2>& actors, int width, int height) const {
  return std::min(shown(actors[0], width, height), shown(actors[1], width, height));
}

}  // namespace record
