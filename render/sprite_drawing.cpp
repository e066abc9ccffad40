/*
 * Draws and erases actors in the back buffer by way of a one-bit mask cut from the sprite sheet.
 * Both paths work out a placement, blacken the actor's shape through the mask and record the
 * rectangle as dirty; drawing then adds the colours into the hole. The surfaces in gRender must be
 * loaded beforehand.
 */
#include "render/sprite_drawing.h"

#include "platform/gdi/gdi.h"
#include "render/dirty_list.h"
#include "render/render_state.h"

namespace {

// Where a frame comes from and where it goes, for one facing and position.
struct Placement {
  HDC source;
  int sourceX;
  int sourceY;
  std::int16_t destX;
  std::int16_t destY;
  std::int16_t width;
  std::int16_t height;
};

// The hot spot lands on the actor's position in either facing. With hotX 10 and width 32 at x 100,
// facing 0 covers columns 90 to 121 and the mirrored frame 78 to 109. In a 640-wide sheet, srcX 20
// becomes mirrored column 640 - 20 - 32 = 588.
Placement PlaceFrame(const SpriteFrame& frame, std::uint8_t facing, Fixed16 x, Fixed16 y) {
  const std::int16_t xi = PixelOf(x);
  const std::int16_t yi = PixelOf(y);
  Placement p{};
  if (facing == 0) {
    p.source = gRender.sheetDc;
    p.sourceX = frame.srcX;
    p.destX = std::int16_t(xi - frame.hotX);
  } else {
    p.source = gRender.mirrorDc;
    p.sourceX = std::int16_t(gRender.sheetWidth - frame.srcX - frame.width);
    p.destX = std::int16_t(xi + frame.hotX - frame.width);
  }
  p.sourceY = frame.srcY;
  p.destY = std::int16_t(yi - frame.hotY);
  p.width = frame.width;
  p.height = frame.height;
  return p;
}

// The monochrome mask of a frame, in its own memory DC, for the life of one drawing.
struct Mask {
  HDC dc;
  HBITMAP bitmap;
  HBITMAP oldBitmap;
  HPALETTE oldPalette;
};

// Makes the mask and blackens the back buffer under the frame's non-black pixels.
Mask CutHole(HDC windowDc, const Placement& p) {
  Mask mask{};
  mask.dc = CreateCompatibleDC(windowDc);
  mask.bitmap = CreateBitmap(p.width, p.height, 1, 1, nullptr);
  mask.oldBitmap = SelectObject(mask.dc, mask.bitmap);
  if (gRender.paletteDevice) mask.oldPalette = SelectPalette(mask.dc, gRender.palette, FALSE);
  // Copying colour to monochrome turns pixels of the source's background colour into 1 and the
  // rest into 0, so black must be set before the copy.
  SetBkColor(p.source, RGB(0, 0, 0));
  BitBlt(mask.dc, 0, 0, p.width, p.height, p.source, p.sourceX, p.sourceY, SRCCOPY);
  BitBlt(gRender.backBufferDc, p.destX, p.destY, p.width, p.height, mask.dc, 0, 0, SRCAND);
  return mask;
}

void ReleaseMask(const Mask& mask) {
  if (gRender.paletteDevice) SelectPalette(mask.dc, mask.oldPalette, FALSE);
  SelectObject(mask.dc, mask.oldBitmap);
  DeleteObject(mask.bitmap);
  DeleteDC(mask.dc);
}

}  // namespace

void DrawActor(HDC windowDc, Actor& actor) {
  if (actor.step == nullptr || actor.step->frame == nullptr) return;
  const Placement p = PlaceFrame(*actor.step->frame, actor.facing, actor.x, actor.y);
  const Mask mask = CutHole(windowDc, p);
  // XOR onto the blackened hole yields the sprite's own colours, while its black pixels leave the
  // surroundings unchanged.
  BitBlt(gRender.backBufferDc, p.destX, p.destY, p.width, p.height, p.source, p.sourceX,
         p.sourceY, SRCINVERT);
  AddDirtyRect(p.destX, p.destY, p.width, p.height);
  ReleaseMask(mask);
  // Remembered for EraseActor, since step may have moved on by then.
  actor.drawnStep = actor.step;
}

void EraseActor(HDC windowDc, Actor& actor) {
  if (actor.drawnStep == nullptr || actor.drawnStep->frame == nullptr) return;
  // Uses the previous position and facing, which must still match the last drawing.
  const Placement p = PlaceFrame(*actor.drawnStep->frame, actor.prevFacing, actor.prevX, actor.prevY);
  const Mask mask = CutHole(windowDc, p);
  AddDirtyRect(p.destX, p.destY, p.width, p.height);
  ReleaseMask(mask);
}
