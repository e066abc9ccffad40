// The tables behind every GDI handle, the live counts that tests read, and the reset to
// program-start state. One state serves the whole process; nothing here is thread-safe.
#include "platform/gdi/gdi_state.h"

#include "platform/gdi/live_objects.h"
#include "platform/gdi/system_palette.h"

namespace {

// The state with its stock objects, made on first use.
struct StockedState : GdiState {
  // Passes the state itself because gdiState() is still initialising its static here; a call back
  // into gdiState() from this constructor would re-enter that initialisation, which is undefined
  // behaviour.
  StockedState() { createStockObjects(*this); }
};

// A handle that no longer names an object is passed over, and the count stops at zero, so a
// surplus call cannot drive it negative.
void unselect(WORD handle) {
  if (GdiObject* object = findObject(handle)) {
    if (object->selections > 0) --object->selections;
  }
}

void select(WORD handle) {
  if (GdiObject* object = findObject(handle)) ++object->selections;
}

// A monochrome bitmap small enough to be worth keeping for the next one: a mask's size.
constexpr int kSpareBitmapPixels = 256 * 256;

BitmapData* spareableBitmap(GdiObject& object) {
  auto* bitmap = std::get_if<BitmapData>(&object.data);
  if (!bitmap || bitmap->surface->format() != PixelFormat::kMono) return nullptr;
  const Surface& surface = *bitmap->surface;
  // The limit is on area, not on each side: 512 × 128 is exactly 65536 pixels and is kept, while
  // 257 × 256 is 65792 and is not.
  return surface.width() * surface.height() <= kSpareBitmapPixels ? bitmap : nullptr;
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

WORD addBlankBitmap(int width, int height, PixelFormat format) {
  GdiState& state = gdiState();
  std::unique_ptr<GdiObject> spare =
      format == PixelFormat::kMono ? state.spareMonoBitmaps.take() : nullptr;
  if (!spare) {
    return addObject(GdiObject{BitmapData{std::make_unique<Surface>(width, height, format)}});
  }
  // std::get cannot fail here, since removeObject pools only records that spareableBitmap found to
  // hold a monochrome bitmap.
  std::get<BitmapData>(spare->data).surface->renew(width, height, format);
  return state.objects.add(std::move(spare));
}

bool removeObject(WORD handle) {
  GdiState& state = gdiState();
  std::unique_ptr<GdiObject> object = state.objects.remove(handle);
  if (!object) return false;
  // A bitmap that qualifies goes to the pool with its selection state wiped, because
  // addBlankBitmap renews only the surface and would carry the old values to a new handle. Any
  // other object is freed on return.
  if (BitmapData* bitmap = spareableBitmap(*object)) {
    bitmap->selectedInto = 0;
    object->selections = 0;
    state.spareMonoBitmaps.give(std::move(object));
  }
  return true;
}

std::unique_ptr<DeviceContext> newDc() {
  std::unique_ptr<DeviceContext> dc = gdiState().spareDcs.take();
  return dc ? std::move(dc) : std::make_unique<DeviceContext>();
}

// The caller sets the DC's bitmap beforehand; it is counted as selected along with the four stock
// objects filled in here.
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
  // The bitmap's back reference is cleared only if it still names this DC, so another DC's claim
  // on it survives.
  if (auto* bitmap = findData<BitmapData>(dc->bitmap.value)) {
    if (bitmap->selectedInto == handle.value) bitmap->selectedInto = 0;
  }
  for (WORD held :
       {dc->bitmap.value, dc->brush.value, dc->pen.value, dc->font.value, dc->palette.value}) {
    unselect(held);
  }
  *dc = DeviceContext{};
  // The record was returned to its defaults just above, so newDc can hand it out without clearing
  // it.
  gdiState().spareDcs.give(std::move(dc));
}

void changeSelection(WORD& slot, WORD next) {
  // Selecting the same object again leaves its count alone, so it never dips to zero in between.
  if (slot == next) return;
  unselect(slot);
  select(next);
  slot = next;
}

// Pooled spares have left the handle tables, so they do not show up in these counts.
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
  state.spareDcs.clear();
  state.spareMonoBitmaps.clear();
  // Must follow the clearing of the object table, which would otherwise take the new stock objects
  // with it.
  createStockObjects(state);
  systemPalette().reset();
}
