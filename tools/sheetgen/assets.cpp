/*
 * Renders the sheet afresh on each call and builds a quantiser on its palette, so that the icon's
 * indices refer to the same colours as the sheet's, then writes either packed resource files or
 * PNG pictures.
 */
#include "tools/sheetgen/assets.h"

#include <cstdio>

#include "core/sprite_frame.h"
#include "tools/sheetgen/backdrop.h"
#include "tools/sheetgen/contact_sheet.h"
#include "tools/sheetgen/dib.h"
#include "tools/sheetgen/icon.h"

namespace sheetgen {

namespace {

constexpr int kZoom = 4;

}  // namespace

bool WriteAssets(const std::string& dir) {
  const SheetArt art = RenderSheet();
  Quantiser quantiser(art.palette);
  const IndexImage icon = RenderIcon(quantiser);
  // The icon is not attempted once writing the sheet has failed.
  return WriteFile(dir + "/" + kSheetFileName, PackRle8Dib(art.sheet, art.palette)) &&
         WriteFile(dir + "/" + kIconFileName, PackIcon(icon, art.palette));
}

bool WriteContactSheets(const std::string& dir) {
  const SheetArt art = RenderSheet();
  bool ok = WriteFile(dir + "/contact.png", EncodePng(ContactSheet(art)));
  for (const FrameGroup& group : FrameGroups()) {
    // The write stands before `ok`, so one failed picture does not keep the later ones from being
    // written.
    ok = WriteFile(dir + "/zoom-" + group.name + ".png", EncodePng(ZoomStrip(art, group, kZoom))) &&
         ok;
  }
  Quantiser quantiser(art.palette);
  for (int frame = 0; frame < kSpriteFrameCount; ++frame) {
    // A picture shared by several frames is checked once, at its owner; a hit only warns and
    // leaves `ok` alone.
    if (PictureOwner(frame) == frame && TouchesEdge(RenderFrame(frame, quantiser))) {
      std::fprintf(stderr, "frame %d: the figure reaches the edge of its rectangle\n", frame);
    }
  }
  ok = WriteFile(dir + "/backdrop.png", EncodePng(SheetOverBackdrops(art))) && ok;
  const IndexImage icon = RenderIcon(quantiser);
  ok = WriteFile(dir + "/icon-backdrop.png", EncodePng(IconOverBackdrops(icon, art.palette))) && ok;
  return WriteFile(dir + "/icon-zoom.png", EncodePng(Enlarged(icon, art.palette, 8))) && ok;
}

}  // namespace sheetgen
