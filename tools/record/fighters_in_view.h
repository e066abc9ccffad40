// How much of the two fighters a recorded screen shows: the recorder's way of choosing the
// picture that stands for a recording where the animation does not play.
#pragma once

#include <array>

#include "core/actor.h"
#include "tools/sheetgen/index_image.h"

namespace record {

class FightersInView {
 public:
  // `sheet` is the sprite sheet the saver draws from; its black pixels are the transparent ones.
  explicit FightersInView(sheetgen::IndexImage sheet) : sheet_(std::move(sheet)) {}

  // The share (0 to 1) of its drawn figure's pixels that lies on a screen of width × height,
  // for the fighter of the two that shows less; 0 while either is not drawn yet.
  double share(const std::array<Actor, 2>& actors, int width, int height) const;

 private:
  double shown(const Actor& actor, int width, int height) const;

  sheetgen::IndexImage sheet_;
};

}  // namespace record
