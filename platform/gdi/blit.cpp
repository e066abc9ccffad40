// BitBlt and StretchBlt: the geometry of a copy (clipping to both DCs and the destination's
// clip region, mirroring by a negative extent, nearest-neighbour stretching) and its walk
// over the rows. Stretch modes other than the default are not supported; an overlapping copy
// within one surface is safe when it is not also stretched or flipped and the destination's
// region is one rectangle. Patterned operations are PatBlt's.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gdi/clip.h"
#include "platform/gdi/color_match.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/mono_memo.h"
#include "platform/gdi/raster_ops.h"

namespace {

// One axis of a copy: the destination pixels it writes, in ascending order from destStart,
// and the source pixel that each of them takes.
struct AxisMap {
  int destStart = 0;
  int count = 0;
  // When the source pixels ascend one by one with the destination's, they start at
  // sourceStart; otherwise `sources` lists them.
  bool unit = false;
  int sourceStart = 0;
  std::vector<int> sources;

  int source(int i) const { return unit ? sourceStart + i : sources[std::size_t(i)]; }
};

// Destination pixel k of the |destExtent| pixels lies at dest + k, or at dest - k for a
// negative extent (so x = w - 1 with extent -w covers 0 to w - 1 backwards); it takes
// source pixel j = (2k + 1)·m / 2n of the m source pixels, counted the same way. Pixels
// outside either range are dropped, which leaves a run since the mapping is monotonic.
void mapAxis(int dest, int destExtent, int destLow, int destHigh, int source, int sourceExtent,
             int sourceLow, int sourceHigh, AxisMap& map) {
  map.count = 0;
  if (destExtent == 0 || sourceExtent == 0) return;
  int n = std::abs(destExtent);
  int m = std::abs(sourceExtent);
  bool destForward = destExtent > 0;
  bool sourceForward = sourceExtent > 0;
  int base = destForward ? dest : dest - (n - 1);
  int first = std::max(0, destLow - base);
  int last = std::min(n, destHigh - base);
  map.unit = n == m && destForward == sourceForward;
  if (map.unit) {
    // Both run the same way: ascending from the low ends of both.
    int sourceBase = sourceForward ? source : source - (n - 1);
    first = std::max(first, sourceLow - sourceBase);
    last = std::min(last, sourceHigh - sourceBase);
    map.count = std::max(0, last - first);
    map.destStart = base + first;
    map.sourceStart = sourceBase + first;
    return;
  }
  map.sources.clear();
  for (int i = first; i < last; ++i) {
    int k = destForward ? i : n - 1 - i;
    int j = n == m ? k : int(std::int64_t(2 * k + 1) * m / (2 * std::int64_t(n)));
    int position = sourceForward ? source + j : source - j;
    if (position < sourceLow || position >= sourceHigh) continue;
    if (map.count == 0) map.destStart = base + i;
    map.sources.push_back(position);
    ++map.count;
  }
}

// Destination-only operations need no source geometry.
void mapDestAxis(int dest, int extent, int low, int high, AxisMap& map) {
  int start = std::max(extent > 0 ? dest : dest + extent + 1, low);
  int end = std::min(extent > 0 ? dest + extent : dest + 1, high);
  map.destStart = start;
  map.count = extent == 0 ? 0 : std::max(0, end - start);
}

struct Scratch {
  AxisMap columns;
  AxisMap rows;
  std::vector<std::uint32_t> gathered;
  std::vector<std::uint32_t> converted;
};

Scratch& scratch() {
  static Scratch buffers;
  return buffers;
}

// Copies the source pixels of one destination row into `out`, in destination order.
void gatherRow(const Surface& source, int y, const AxisMap& columns, std::uint8_t* out) {
  int count = columns.count;
  if (columns.unit) {
    std::size_t size = std::size_t(source.bytesPerPixel());
    std::memcpy(out, source.row(y) + std::size_t(columns.sourceStart) * size,
                std::size_t(count) * size);
  } else if (source.format() == PixelFormat::kXrgb32) {
    const std::uint32_t* row = source.row32(y);
    auto* d = reinterpret_cast<std::uint32_t*>(out);
    for (int i = 0; i < count; ++i) d[i] = row[columns.sources[std::size_t(i)]];
  } else {
    const std::uint8_t* row = source.row(y);
    for (int i = 0; i < count; ++i) out[i] = row[columns.sources[std::size_t(i)]];
  }
}

void fillWithoutSource(DeviceContext& dc, const PixelRect& bounds, int x, int y, int width,
                       int height, RasterOp op) {
  Scratch& s = scratch();
  mapDestAxis(dc.originX + x, width, bounds.left, bounds.right, s.columns);
  mapDestAxis(dc.originY + y, height, bounds.top, bounds.bottom, s.rows);
  Surface& surface = *dc.surface;
  surface.markDamaged(s.columns.destStart, s.rows.destStart, s.columns.destStart + s.columns.count,
                      s.rows.destStart + s.rows.count);
  std::size_t offset = std::size_t(s.columns.destStart) * std::size_t(surface.bytesPerPixel());
  for (int r = 0; r < s.rows.count && s.columns.count > 0; ++r) {
    combineRow(op, surface.format(), surface.row(s.rows.destStart + r) + offset, nullptr,
               s.columns.count);
  }
}

// A plain colour-to-monochrome copy, the cutting of a mask: taken from GDI's memo when the
// unchanged source gave these bits before.
void cutMono(Surface& dest, const Surface& source, const RowConversion& conversion) {
  const Scratch& s = scratch();
  const PixelRect area{s.columns.sourceStart, s.rows.sourceStart,
                       s.columns.sourceStart + s.columns.count, s.rows.sourceStart + s.rows.count};
  const int destLeft = s.columns.destStart;
  const int destTop = s.rows.destStart;
  const std::uint32_t background = conversion.sourceBackground;
  if (gdi::copyRememberedMono(source, area, background, dest, destLeft, destTop)) return;
  const std::size_t sourceOffset = std::size_t(area.left) * std::size_t(source.bytesPerPixel());
  for (int r = 0; r < s.rows.count; ++r) {
    convertRow(conversion, source.row(area.top + r) + sourceOffset, dest.row(destTop + r) + destLeft,
               s.columns.count);
  }
  gdi::noteMonoConversion(source, area, background, dest, destLeft, destTop);
}

void copyRows(DeviceContext& destDc, DeviceContext& sourceDc, RasterOp op) {
  Scratch& s = scratch();
  Surface& dest = *destDc.surface;
  const Surface& source = *sourceDc.surface;
  int count = s.columns.count;
  dest.markDamaged(s.columns.destStart, s.rows.destStart, s.columns.destStart + count,
                   s.rows.destStart + s.rows.count);
  bool sameSurface = &dest == &source;
  bool convert = source.format() != dest.format();
  bool gather = !s.columns.unit || sameSurface;
  RowConversion conversion{
      source.format(),
      dest.format(),
      deviceColor(sourceDc, source.format(), sourceDc.background),
      deviceColor(destDc, dest.format(), destDc.text),
      deviceColor(destDc, dest.format(), destDc.background),
  };
  if (convert && op == RasterOp::kSrcCopy && dest.format() == PixelFormat::kMono &&
      s.columns.unit && s.rows.unit) {
    cutMono(dest, source, conversion);
    return;
  }
  if (gather) s.gathered.resize(std::size_t(count));
  if (convert && op != RasterOp::kSrcCopy && source.format() != PixelFormat::kMono) {
    s.converted.resize(std::size_t(count));
  }
  auto* gathered = reinterpret_cast<std::uint8_t*>(s.gathered.data());
  auto* converted = reinterpret_cast<std::uint8_t*>(s.converted.data());
  std::size_t destOffset = std::size_t(s.columns.destStart) * std::size_t(dest.bytesPerPixel());
  std::size_t sourceOffset =
      std::size_t(s.columns.source(0)) * std::size_t(source.bytesPerPixel());
  // Within one surface, a copy downwards runs from the bottom so no row is read after it
  // was written.
  bool upwards = sameSurface && s.rows.unit && s.rows.destStart > s.rows.sourceStart;
  for (int step = 0; step < s.rows.count; ++step) {
    int r = upwards ? s.rows.count - 1 - step : step;
    int sourceY = s.rows.source(r);
    const std::uint8_t* from = source.row(sourceY) + sourceOffset;
    if (gather) {
      gatherRow(source, sourceY, s.columns, gathered);
      from = gathered;
    }
    std::uint8_t* to = dest.row(s.rows.destStart + r) + destOffset;
    if (!convert) {
      combineRow(op, dest.format(), to, from, count);
    } else if (source.format() == PixelFormat::kMono) {
      combineMonoRow(op, conversion, to, from, count);
    } else if (op == RasterOp::kSrcCopy) {
      convertRow(conversion, from, to, count);
    } else {
      convertRow(conversion, from, converted, count);
      combineRow(op, dest.format(), to, converted, count);
    }
  }
}

BOOL blit(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sourceX,
          int sourceY, int sourceWidth, int sourceHeight, DWORD code) {
  DeviceContext* dest = findDc(destHandle);
  std::optional<RasterOp> op = rasterOpFromCode(code);
  if (!dest || !op) return FALSE;
  if (!usesSource(*op)) {
    gdi::forEachVisibleRect(*dest, [&](const PixelRect& bounds) {
      fillWithoutSource(*dest, bounds, x, y, width, height, *op);
    });
    return TRUE;
  }
  DeviceContext* source = findDc(sourceHandle);
  if (!source) return FALSE;
  Scratch& s = scratch();
  gdi::forEachVisibleRect(*dest, [&](const PixelRect& bounds) {
    mapAxis(dest->originX + x, width, bounds.left, bounds.right, source->originX + sourceX,
            sourceWidth, source->clip.left, source->clip.right, s.columns);
    mapAxis(dest->originY + y, height, bounds.top, bounds.bottom, source->originY + sourceY,
            sourceHeight, source->clip.top, source->clip.bottom, s.rows);
    if (s.columns.count > 0 && s.rows.count > 0) copyRows(*dest, *source, *op);
  });
  return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
  std::int16_t w = std::int16_t(width);
  std::int16_t h = std::int16_t(height);
  return blit(dest, std::int16_t(x), std::int16_t(y), w, h, source, std::int16_t(sourceX),
              std::int16_t(sourceY), w, h, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
  return blit(dest, std::int16_t(x), std::int16_t(y), std::int16_t(width), std::int16_t(height),
              source, std::int16_t(sourceX), std::int16_t(sourceY), std::int16_t(sourceWidth),
              std::int16_t(sourceHeight), rop);
}
