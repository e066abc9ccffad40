// The record behind a device context: where it draws, what it has selected and its colours.
// A window DC draws into a surface that the window layer owns; a memory DC into the surface
// of its selected bitmap.
#pragma once

#include <optional>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/pixels/surface.h"

enum class DcKind : std::uint8_t { kMemory, kWindow };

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
  int backgroundMode = OPAQUE;
  // The pen's position for MoveTo and LineTo, in DC coordinates.
  int penX = 0;
  int penY = 0;
  // The program's narrowing of the area (clip.h), in DC coordinates; none means the area.
  std::optional<std::vector<PixelRect>> clipRegion;
};
