// The stock objects: brushes, pens, fonts (descriptions only, sized for the logical resolution;
// their faces are found when first used), the default palette and the 1 × 1 monochrome bitmap
// of new memory DCs. They are made once per state and the program can neither delete nor change
// them; number 9 of the platform's list (no object there) gives null.
#include "platform/gdi/display.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/system_palette.h"

namespace {

GdiObject stock(decltype(GdiObject::data) data) {
  GdiObject object{std::move(data)};
  object.stock = true;
  return object;
}

GdiObject defaultPalette() {
  PaletteData palette;
  for (int position = 0; position < SystemPalette::kStaticCount; ++position) {
    palette.entries.push_back(staticColors()[std::size_t(position)]);
    palette.systemIndex.push_back(std::uint8_t(staticColorSystemIndex(position)));
  }
  palette.realized = true;
  return stock(std::move(palette));
}

// The stock fonts' cell heights at 96 dpi, as on the platform.
struct StockFont {
  int index;
  const char* faceName;
  int cellHeight;
  int weight;
  BYTE pitchAndFamily;
};

constexpr StockFont kStockFonts[] = {
    {OEM_FIXED_FONT, "Terminal", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN},
    {ANSI_FIXED_FONT, "Courier", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN},
    {ANSI_VAR_FONT, "MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS},
    {SYSTEM_FONT, "System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS},
    {DEVICE_DEFAULT_FONT, "System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS},
    {SYSTEM_FIXED_FONT, "Fixedsys", 15, FW_NORMAL, FIXED_PITCH | FF_MODERN},
};

LOGFONT describeStockFont(const StockFont& font) {
  return gdi::describeFont(font.faceName, scaledToDpi(font.cellHeight), font.weight,
                           font.pitchAndFamily);
}

}  // namespace

void createStockObjects(GdiState& state) {
  auto add = [&state](int index, GdiObject object) {
    state.stock.byIndex[std::size_t(index)] =
        state.objects.add(std::make_unique<GdiObject>(std::move(object)));
  };
  add(WHITE_BRUSH, stock(BrushData{RGB(255, 255, 255)}));
  add(LTGRAY_BRUSH, stock(BrushData{RGB(192, 192, 192)}));
  add(GRAY_BRUSH, stock(BrushData{RGB(128, 128, 128)}));
  add(DKGRAY_BRUSH, stock(BrushData{RGB(64, 64, 64)}));
  add(BLACK_BRUSH, stock(BrushData{RGB(0, 0, 0)}));
  add(NULL_BRUSH, stock(BrushData{0, true}));
  add(WHITE_PEN, stock(PenData{RGB(255, 255, 255)}));
  add(BLACK_PEN, stock(PenData{RGB(0, 0, 0)}));
  add(NULL_PEN, stock(PenData{0, true}));
  for (const StockFont& font : kStockFonts) {
    FontData data;
    data.description = describeStockFont(font);
    add(font.index, stock(std::move(data)));
  }
  add(DEFAULT_PALETTE, defaultPalette());
  state.stock.bitmap = state.objects.add(std::make_unique<GdiObject>(
      stock(BitmapData{std::make_unique<Surface>(1, 1, PixelFormat::kMono)})));
}

void describeStockFonts(GdiState& state) {
  for (const StockFont& font : kStockFonts) {
    GdiObject* object = state.objects.find(state.stock.byIndex[std::size_t(font.index)]);
    auto* data = object ? std::get_if<FontData>(&object->data) : nullptr;
    if (!data) continue;
    data->description = describeStockFont(font);
    data->instance.reset();
  }
}

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index >= int(gdiState().stock.byIndex.size())) return nullptr;
  return HGDIOBJ(gdiState().stock.byIndex[std::size_t(index)]);
}
