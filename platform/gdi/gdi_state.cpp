// The tables behind every GDI handle, the live counts that tests read, and the reset to
// program-start state. One state serves the whole process; nothing here is thread-safe.
#include "platform/gdi/gdi_state.h"

#include "platform/gdi/live_objects.h"
#include "platform/gdi/system_palette.h"

namespace {

// The state with its stock objects, made on first use.
struct StockedState : GdiState {
  StockedState() { createStockObjects(*this); }
};

void unselect(WORD handle) {
  if (GdiObject* object = findObject(handle)) {
    if (object->selections > 0) --object->selections;
  }
}

void select(WORD handle) {
  if (GdiObject* object = findObject(handle)) ++object->selections;
}

template <class Data>
std::size_t countCreated(const GdiState& state) {
  return state.objects.countIf([](const GdiObject& object) {
    return !object.stock && std::holds_alternative<Data>(object.data);
  });
}

}  // namespace

GdiState& gdiState() {
  static StockedState state;
  return state;
}

DeviceContext* findDc(HDC dc) { return gdiState().dcs.find(dc.value); }

GdiObject* findObject(WORD handle) { return gdiState().objects.find(handle); }

WORD addObject(GdiObject object) {
  return gdiState().objects.add(std::make_unique<GdiObject>(std::move(object)));
}

HDC addDc(std::unique_ptr<DeviceContext> dc) {
  const StockObjects& stock = gdiState().stock;
  dc->brush = HBRUSH(stock.byIndex[WHITE_BRUSH]);
  dc->pen = HPEN(stock.byIndex[BLACK_PEN]);
  dc->font = HFONT(stock.byIndex[SYSTEM_FONT]);
  dc->palette = HPALETTE(stock.byIndex[DEFAULT_PALETTE]);
  // Taken before the table owns the DC: when the table is full the DC is gone after add.
  const WORD held[] = {dc->bitmap.value, dc->brush.value, dc->pen.value, dc->font.value,
                       dc->palette.value};
  for (WORD object : held) select(object);
  HDC handle(gdiState().dcs.add(std::move(dc)));
  if (!handle) {
    for (WORD object : held) unselect(object);
  }
  return handle;
}

void removeDc(HDC handle) {
  std::unique_ptr<DeviceContext> dc = gdiState().dcs.remove(handle.value);
  if (!dc) return;
  if (auto* bitmap = findData<BitmapData>(dc->bitmap.value)) {
    if (bitmap->selectedInto == handle.value) bitmap->selectedInto = 0;
  }
  for (WORD held :
       {dc->bitmap.value, dc->brush.value, dc->pen.value, dc->font.value, dc->palette.value}) {
    unselect(held);
  }
}

void changeSelection(WORD& slot, WORD next) {
  if (slot == next) return;
  unselect(slot);
  select(next);
  slot = next;
}

gdi::LiveObjects gdi::liveObjects() {
  const GdiState& state = gdiState();
  return gdi::LiveObjects{
      .deviceContexts = state.dcs.live(),
      .bitmaps = countCreated<BitmapData>(state),
      .brushes = countCreated<BrushData>(state),
      .pens = countCreated<PenData>(state),
      .fonts = countCreated<FontData>(state),
      .palettes = countCreated<PaletteData>(state),
      .regions = countCreated<RegionData>(state),
  };
}

void gdi::reset() {
  GdiState& state = gdiState();
  state.dcs.clear();
  state.objects.clear();
  state.stock = StockObjects{};
  state.icons.clear();
  createStockObjects(state);
  systemPalette().reset();
}
