// Row loops for the raster operations and format conversions. They are written as plain
// loops over whole pixels so that the compiler can vectorise them; 32-bit pixels keep their
// top byte 0, and monochrome pixels stay 0 or 1.
#include "platform/gdi/raster_ops.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/system_palette.h"

// On x86-64 the entry points below are built twice, with the loops they call folded in, for
// the baseline processor and for AVX2, and the loader binds the one this processor runs: the
// wider vectors halve the per-pixel work of masked drawing.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KAVRIN_ROW_LOOP __attribute__((target_clones("avx2", "default"), flatten))
#else
#define KAVRIN_ROW_LOOP
#endif

namespace {

constexpr std::uint32_t kWhite32 = 0x00FFFFFF;

// Combines two rows pixel by pixel; both must hold `count` whole pixels of type `Pixel`.
template <class Pixel, class Op>
void combineWith(std::uint8_t* dest, const std::uint8_t* source, int count, Op op) {
  auto* d = reinterpret_cast<Pixel*>(dest);
  auto* s = reinterpret_cast<const Pixel*>(source);
  for (int i = 0; i < count; ++i) d[i] = op(d[i], s[i]);
}

// `white` is the value with every used bit of the format set: 0x00FFFFFF for 32-bit pixels, 0xFF
// for palette indices, 1 for monochrome. Inversion and WHITENESS depend on it.
template <class Pixel>
void combineTyped(RasterOp op, Pixel white, std::uint8_t* dest, const std::uint8_t* source,
                  int count) {
  switch (op) {
    case RasterOp::kSrcCopy:
      // memcpy requires that the two rows do not overlap.
      std::memcpy(dest, source, std::size_t(count) * sizeof(Pixel));
      break;
    case RasterOp::kSrcPaint:
      combineWith<Pixel>(dest, source, count, [](Pixel d, Pixel s) { return Pixel(d | s); });
      break;
    case RasterOp::kSrcAnd:
      combineWith<Pixel>(dest, source, count, [](Pixel d, Pixel s) { return Pixel(d & s); });
      break;
    case RasterOp::kSrcInvert:
      combineWith<Pixel>(dest, source, count, [](Pixel d, Pixel s) { return Pixel(d ^ s); });
      break;
    case RasterOp::kDstInvert: {
      auto* d = reinterpret_cast<Pixel*>(dest);
      // Exclusive-or with `white` flips only the bits the format uses, so a monochrome 1 becomes 0
      // and a 32-bit pixel's top byte is left alone.
      for (int i = 0; i < count; ++i) d[i] = Pixel(d[i] ^ white);
      break;
    }
    case RasterOp::kBlackness:
      std::memset(dest, 0, std::size_t(count) * sizeof(Pixel));
      break;
    case RasterOp::kWhiteness: {
      auto* d = reinterpret_cast<Pixel*>(dest);
      std::fill(d, d + count, white);
      break;
    }
  }
}

void toMono(const RowConversion& c, const std::uint8_t* source, std::uint8_t* dest, int count) {
  // Held in a local: a byte store could alias the conversion record and stop vectorising.
  std::uint32_t key = c.sourceBackground;
  // The top byte is masked off the pixel but not off the key, so `sourceBackground` must come with
  // a top byte of 0 or nothing matches.
  if (c.from == PixelFormat::kXrgb32) {
    auto* s = reinterpret_cast<const std::uint32_t*>(source);
    for (int i = 0; i < count; ++i) dest[i] = (s[i] & kWhite32) == key;
  } else {
    // Palette pixels are compared by index, not by colour: another index that holds the same
    // colour still turns into 0.
    for (int i = 0; i < count; ++i) dest[i] = source[i] == key;
  }
}

// Combines each destination pixel with the colour its monochrome source pixel stands for.
template <class Pixel, class Op>
void combineExpanded(const RowConversion& c, std::uint8_t* dest, const std::uint8_t* source,
                     int count, Op op) {
  // Each pixel selects between the two colours without a branch: 0 - 1 is all ones.
  auto text = Pixel(c.destText);
  // Holds the bits in which the two colours differ. With text 0x0F and background 0xF0 in 8 bits,
  // flip is 0xFF: source 1 gives the mask 0xFF and 0x0F ^ 0xFF = 0xF0, source 0 gives the mask 0
  // and leaves 0x0F. Source pixels must be exactly 0 or 1, since a 2 would make the mask 0xFE and
  // mix the two colours.
  auto flip = Pixel(c.destText ^ c.destBackground);
  auto* d = reinterpret_cast<Pixel*>(dest);
  for (int i = 0; i < count; ++i) d[i] = op(d[i], Pixel(text ^ (flip & Pixel(0u - source[i]))));
}

template <class Pixel>
void combineMonoTyped(RasterOp op, Pixel white, const RowConversion& c, std::uint8_t* dest,
                      const std::uint8_t* source, int count) {
  switch (op) {
    case RasterOp::kSrcCopy:
      combineExpanded<Pixel>(c, dest, source, count, [](Pixel, Pixel s) { return s; });
      break;
    case RasterOp::kSrcPaint:
      combineExpanded<Pixel>(c, dest, source, count, [](Pixel d, Pixel s) { return Pixel(d | s); });
      break;
    case RasterOp::kSrcAnd:
      combineExpanded<Pixel>(c, dest, source, count, [](Pixel d, Pixel s) { return Pixel(d & s); });
      break;
    case RasterOp::kSrcInvert:
      combineExpanded<Pixel>(c, dest, source, count, [](Pixel d, Pixel s) { return Pixel(d ^ s); });
      break;
    case RasterOp::kDstInvert:
    case RasterOp::kBlackness:
    case RasterOp::kWhiteness:
      // These operations read no source pixel, so the null source is never dereferenced and the
      // two colours play no part.
      combineTyped<Pixel>(op, white, dest, nullptr, count);
      break;
  }
}

// Each source byte becomes four destination bytes, so a row cannot be converted in place.
void indexToXrgb(const std::uint8_t* source, std::uint8_t* dest, int count) {
  const std::uint32_t* table = systemPalette().xrgbTable();
  auto* d = reinterpret_cast<std::uint32_t*>(dest);
  for (int i = 0; i < count; ++i) d[i] = table[source[i]];
}

// Reads the first pixel before the loop, so `count` must be at least 1; convertRow turns empty
// rows away.
void xrgbToIndex(const std::uint8_t* source, std::uint8_t* dest, int count) {
  auto* s = reinterpret_cast<const std::uint32_t*>(source);
  // Neighbouring pixels are mostly alike, so the last match is kept.
  std::uint32_t lastColor = s[0] & kWhite32;
  std::uint8_t lastIndex = systemPalette().nearest(lastColor);
  for (int i = 0; i < count; ++i) {
    std::uint32_t color = s[i] & kWhite32;
    // The palette is searched only where the colour changes: a row of 100 equal pixels costs the
    // one search made before the loop.
    if (color != lastColor) {
      lastColor = color;
      lastIndex = systemPalette().nearest(color);
    }
    dest[i] = lastIndex;
  }
}

}  // namespace

// Codes outside this list, PATCOPY and PATINVERT among them, give an empty result, which the
// caller must check before using it.
std::optional<RasterOp> rasterOpFromCode(DWORD code) {
  switch (code) {
    case SRCCOPY:
      return RasterOp::kSrcCopy;
    case SRCPAINT:
      return RasterOp::kSrcPaint;
    case SRCAND:
      return RasterOp::kSrcAnd;
    case SRCINVERT:
      return RasterOp::kSrcInvert;
    case DSTINVERT:
      return RasterOp::kDstInvert;
    case BLACKNESS:
      return RasterOp::kBlackness;
    case WHITENESS:
      return RasterOp::kWhiteness;
    default:
      return std::nullopt;
  }
}

bool usesSource(RasterOp op) {
  return op != RasterOp::kDstInvert && op != RasterOp::kBlackness && op != RasterOp::kWhiteness;
}

KAVRIN_ROW_LOOP
void combineRow(RasterOp op, PixelFormat format, std::uint8_t* dest, const std::uint8_t* source,
                int count) {
  switch (format) {
    case PixelFormat::kXrgb32:
      combineTyped<std::uint32_t>(op, kWhite32, dest, source, count);
      break;
    case PixelFormat::kIndex8:
      combineTyped<std::uint8_t>(op, 0xFF, dest, source, count);
      break;
    case PixelFormat::kMono:
      combineTyped<std::uint8_t>(op, 1, dest, source, count);
      break;
  }
}

// Bits of `value` that the format does not use are dropped before storing, which keeps monochrome
// pixels at 0 or 1 and the top byte of 32-bit pixels at 0.
void fillRow(PixelFormat format, std::uint8_t* dest, std::uint32_t value, int count) {
  if (format == PixelFormat::kXrgb32) {
    auto* d = reinterpret_cast<std::uint32_t*>(dest);
    std::fill(d, d + count, value & kWhite32);
  } else {
    std::memset(dest, int(format == PixelFormat::kMono ? value & 1 : value & 0xFF),
                std::size_t(count));
  }
}

KAVRIN_ROW_LOOP
void convertRow(const RowConversion& conversion, const std::uint8_t* source, std::uint8_t* dest,
                int count) {
  if (count <= 0) return;
  // The target format alone picks the loop. As the formats differ and the source is not
  // monochrome, a 32-bit target means a palette source and a palette target means a 32-bit source;
  // only toMono has to look at `from`.
  if (conversion.to == PixelFormat::kMono) {
    toMono(conversion, source, dest, count);
  } else if (conversion.to == PixelFormat::kXrgb32) {
    indexToXrgb(source, dest, count);
  } else {
    xrgbToIndex(source, dest, count);
  }
}

KAVRIN_ROW_LOOP
void combineMonoRow(RasterOp op, const RowConversion& conversion, std::uint8_t* dest,
                    const std::uint8_t* source, int count) {
  if (conversion.to == PixelFormat::kXrgb32) {
    combineMonoTyped<std::uint32_t>(op, kWhite32, conversion, dest, source, count);
  } else {
    // Every target that is not 32-bit is handled as palette indices with white 0xFF, so
    // `conversion.to` must not be monochrome: DSTINVERT would turn a 0 into 255.
    combineMonoTyped<std::uint8_t>(op, 0xFF, conversion, dest, source, count);
  }
}
