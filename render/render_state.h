// The renderer's surfaces: the back buffer of the saver window's client size, the sprite
// sheet as stored and mirrored left to right, and the logical palette of the sheet's colours.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct RenderState {
  std::int16_t paletteDevice = 0;  // 1 when the display has a palette
  RECT clientRect;
  HDC backBufferDc;
  HBITMAP backBufferBitmap;
  HBITMAP backBufferOldBitmap;
  HDC sheetDc;
  HBITMAP sheetBitmap;
  HBITMAP sheetOldBitmap;
  HDC mirrorDc;
  HBITMAP mirrorBitmap;
  HBITMAP mirrorOldBitmap;
  std::int16_t sheetWidth = 0;
  HPALETTE palette;
  std::int16_t paletteColorCount = 0;

  friend bool operator==(const RenderState&, const RenderState&) = default;
};

extern RenderState gRender;
