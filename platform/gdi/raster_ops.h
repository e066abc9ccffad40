// The pixel loops of every blit: the raster operations on rows of one format, and the
// conversions between formats with the platform's monochrome rules. Operations that take a
// pattern (the brush) are not among them.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gdi/gdi.h"
#include "platform/pixels/surface.h"

enum class RasterOp : std::uint8_t {
  kSrcCopy,
  kSrcPaint,
  kSrcAnd,
  kSrcInvert,
  kDstInvert,
  kBlackness,
  kWhiteness,
};

std::optional<RasterOp> rasterOpFromCode(DWORD code);
bool usesSource(RasterOp op);

// Combines `count` source pixels, already in the destination's format, into the destination
// row; `source` is not read by operations without a source.
void combineRow(RasterOp op, PixelFormat format, std::uint8_t* dest, const std::uint8_t* source,
                int count);

// Stores one device value into `count` pixels.
void fillRow(PixelFormat format, std::uint8_t* dest, std::uint32_t value, int count);

// What a conversion between two formats needs, as device values: colour to monochrome turns
// the source DC's background colour into 1 and every other colour into 0; monochrome to
// colour turns 1 into the destination DC's background colour and 0 into its text colour.
struct RowConversion {
  PixelFormat from;
  PixelFormat to;
  std::uint32_t sourceBackground;
  std::uint32_t destText;
  std::uint32_t destBackground;
};

// Converts `count` pixels from `conversion.from` to `conversion.to`: the formats differ and
// the source is not monochrome.
void convertRow(const RowConversion& conversion, const std::uint8_t* source, std::uint8_t* dest,
                int count);

// Combines a monochrome source into a colour row in one pass, expanding each pixel to the
// destination's text or background colour; the masked drawing's SRCAND takes this path.
void combineMonoRow(RasterOp op, const RowConversion& conversion, std::uint8_t* dest,
                    const std::uint8_t* source, int count);
