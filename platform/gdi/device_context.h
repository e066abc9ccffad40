// The record behind a device context: where it draws, what it has selected and its colours.
// A window DC draws into a surface that the window layer owns; a memory DC into the surface
// of its selected bitmap.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

enum class DcKind : std::uint8_t { kMemory, kWindow };

// A rectangle in surface pixels, right and bottom exclusive.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct DeviceContext {
  DcKind kind = DcKind::kMemory;
  Surface* surface = nullptr;
  // Where the DC's (0, 0) lies on the surface, and the part of the surface it may touch.
  int originX = 0;
  int originY = 0;
  PixelRect clip;
  HBITMAP bitmap;
  HBRUSH brush;
  HPEN pen;
  HFONT font;
  HPALETTE palette;
  bool paletteBackground = false;
  COLORREF background = RGB(255, 255, 255);
  COLORREF text = RGB(0, 0, 0);
};
