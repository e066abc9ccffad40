// Memory DCs, selection of objects into DCs, and the DC's text and background colours.
// Window DCs come from the window layer (display.h); mapping modes, viewport origins and
// clip regions set by the program are not supported.
#include <memory>
#include <type_traits>
#include <variant>

#include "platform/gdi/gdi_state.h"

namespace {

// What SetBkColor and SetTextColor return for a stale DC, as the platform does.
constexpr COLORREF kColorFailed = 0x80000000;

// The clip is reset together with the surface because it is in surface pixels: a clip kept from a
// larger bitmap would let drawing run past the edge of a smaller one. The DC only borrows the
// surface.
void drawInto(DeviceContext& dc, Surface& surface) {
  dc.surface = &surface;
  dc.clip = PixelRect{0, 0, surface.width(), surface.height()};
}

// Shared by brushes, pens and fonts; `member` names the DC field that holds the selection of that
// kind.
template <class Data, class Slot>
Slot selectKind(HDC handle, Slot object, Slot DeviceContext::*member) {
  DeviceContext* dc = findDc(handle);
  // A handle of another kind has no Data record, so it is refused before the DC changes.
  if (!dc || !findData<Data>(object.value)) return nullptr;
  // Copied first, because changeSelection is handed the DC's own field to update.
  Slot previous = dc->*member;
  changeSelection((dc->*member).value, object.value);
  return previous;
}

}  // namespace

HDC CreateCompatibleDC(HDC model) {
  // A null model is accepted; any other must be a live DC. Nothing is copied from it.
  if (model && !findDc(model)) return nullptr;
  WORD stockBitmap = gdiState().stock.bitmap;
  std::unique_ptr<DeviceContext> dc = newDc();
  dc->kind = DcKind::kMemory;
  // Starting on the stock bitmap gives the DC a surface to draw into before the program selects
  // its own.
  dc->bitmap = HBITMAP(stockBitmap);
  drawInto(*dc, *findData<BitmapData>(stockBitmap)->surface);
  return addDc(std::move(dc));
}

BOOL DeleteDC(HDC handle) {
  DeviceContext* dc = findDc(handle);
  // Window DCs are refused here and end through releaseWindowDc.
  if (!dc || dc->kind != DcKind::kMemory) return FALSE;
  removeDc(handle);
  return TRUE;
}

HBITMAP SelectObject(HDC handle, HBITMAP bitmap) {
  DeviceContext* dc = findDc(handle);
  BitmapData* data = findData<BitmapData>(bitmap.value);
  if (!dc || !data || dc->kind != DcKind::kMemory) return nullptr;
  bool stock = bitmap.value == gdiState().stock.bitmap;
  // A bitmap belongs to one memory DC at a time: with selectedInto 5 it is refused to DC 7 but
  // accepted again by DC 5. The stock bitmap is exempt, as every new memory DC starts with it.
  if (!stock && data->selectedInto != 0 && data->selectedInto != handle.value) return nullptr;
  HBITMAP previous = dc->bitmap;
  // The old bitmap is freed before the new one is claimed. When both are the same, the mark goes
  // to 0 and back to this DC; the other order would leave it unowned.
  if (auto* old = findData<BitmapData>(previous.value); old && old->selectedInto == handle.value) {
    old->selectedInto = 0;
  }
  if (!stock) data->selectedInto = handle.value;
  changeSelection(dc->bitmap.value, bitmap.value);
  drawInto(*dc, *data->surface);
  return previous;
}

HBRUSH SelectObject(HDC dc, HBRUSH brush) {
  return selectKind<BrushData>(dc, brush, &DeviceContext::brush);
}

HPEN SelectObject(HDC dc, HPEN pen) { return selectKind<PenData>(dc, pen, &DeviceContext::pen); }

HFONT SelectObject(HDC dc, HFONT font) {
  return selectKind<FontData>(dc, font, &DeviceContext::font);
}

// Finds the object's kind from its record and forwards to the typed overload, whose checks then
// apply.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  GdiObject* record = findObject(object.value);
  if (!record) return nullptr;
  // Palettes go through SelectPalette, as on the platform.
  return std::visit(
      [&](const auto& data) -> HGDIOBJ {
        using Data = std::decay_t<decltype(data)>;
        if constexpr (std::is_same_v<Data, BitmapData>) {
          return HGDIOBJ(SelectObject(dc, HBITMAP(object)));
        } else if constexpr (std::is_same_v<Data, BrushData>) {
          return HGDIOBJ(SelectObject(dc, HBRUSH(object)));
        } else if constexpr (std::is_same_v<Data, PenData>) {
          return HGDIOBJ(SelectObject(dc, HPEN(object)));
        } else if constexpr (std::is_same_v<Data, FontData>) {
          return HGDIOBJ(SelectObject(dc, HFONT(object)));
        } else {
          return nullptr;
        }
      },
      record->data);
}

COLORREF SetBkColor(HDC handle, COLORREF color) {
  DeviceContext* dc = findDc(handle);
  if (!dc) return kColorFailed;
  COLORREF previous = dc->background;
  dc->background = color;
  return previous;
}

COLORREF GetBkColor(HDC handle) {
  DeviceContext* dc = findDc(handle);
  // A stale DC gives 0, the same value as black.
  return dc ? dc->background : 0;
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
  DeviceContext* dc = findDc(handle);
  if (!dc) return kColorFailed;
  COLORREF previous = dc->text;
  dc->text = color;
  return previous;
}

COLORREF GetTextColor(HDC handle) {
  DeviceContext* dc = findDc(handle);
  return dc ? dc->text : 0;
}
