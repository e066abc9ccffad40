// The layer's tables of device contexts and GDI objects, the stock objects, and the lookups
// that turn a handle into its record (null for a stale handle or one of another kind).
#pragma once

#include <array>
#include <map>
#include <memory>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/icon_image.h"
#include "platform/gdi/record_pool.h"
#include "platform/handle_table.h"

struct StockObjects {
  // Indexed by the GetStockObject numbers; 0 where the number names nothing.
  std::array<WORD, SYSTEM_FIXED_FONT + 1> byIndex{};
  // The 1 × 1 monochrome bitmap that every memory DC starts with.
  WORD bitmap = 0;
};

struct GdiState {
  HandleTable<DeviceContext> dcs;
  HandleTable<GdiObject> objects;
  StockObjects stock;
  // DrawIcon's pictures by icon handle (icon_image.h).
  std::map<WORD, gdi::IconImage> icons;
  // Deleted DC records and monochrome bitmaps with their pixel storage, for the next ones:
  // every masked drawing makes and deletes one of each.
  RecordPool<DeviceContext, 4> spareDcs;
  RecordPool<GdiObject, 4> spareMonoBitmaps;
};

GdiState& gdiState();
// Fills in the stock objects of a fresh state; it must reach the tables only through `state`.
void createStockObjects(GdiState& state);
// Gives the state's stock fonts the sizes of the logical resolution now set.
void describeStockFonts(GdiState& state);

DeviceContext* findDc(HDC dc);
GdiObject* findObject(WORD handle);

template <class Data>
Data* findData(WORD handle) {
  GdiObject* object = findObject(handle);
  return object ? std::get_if<Data>(&object->data) : nullptr;
}

// Adds an object and returns its handle value, 0 when the table is full.
WORD addObject(GdiObject object);
// Adds a bitmap of the given size and format, all black; 0 when the table is full.
WORD addBlankBitmap(int width, int height, PixelFormat format);
// Takes the object out of the table and frees it; false when the handle names nothing.
bool removeObject(WORD handle);
// A DC record in its initial state, to be filled in and given to addDc.
std::unique_ptr<DeviceContext> newDc();
// Adds a DC with the stock brush, pen, font and palette selected; null when the table is full.
HDC addDc(std::unique_ptr<DeviceContext> dc);
// Takes the DC out of the table and lets go of everything selected into it.
void removeDc(HDC dc);

// Replaces the DC's selection in `slot` with `next`, keeping the selection counts right.
void changeSelection(WORD& slot, WORD next);
