// One picture of the fighter in the sprite sheet, with its hot spot: the point placed on the
// actor's position. The sheet is 2560 x 256 pixels and the table is constant.
#pragma once

#include <array>
#include <cstdint>

struct SpriteFrame {
  std::int16_t width;
  std::int16_t height;
  std::int16_t hotX;  // from the frame's left edge
  std::int16_t hotY;  // from the frame's top edge
  std::int16_t srcX;  // left edge in the sheet
  std::int16_t srcY;  // top edge in the sheet, counted from its top row
};

constexpr int kSheetWidth = 2560;
constexpr int kSheetHeight = 256;
constexpr int kSpriteFrameCount = 43;

extern const std::array<SpriteFrame, kSpriteFrameCount> kSpriteFrames;
