// RLE8 coding of an 8-bit picture as the platform's device-independent bitmaps store it:
// rows bottom-up, each coded in full with encoded runs and absolute runs only, closed by
// end-of-line, the last by end-of-bitmap.
#pragma once

#include "tools/sheetgen/byte_writer.h"
#include "tools/sheetgen/index_image.h"

namespace sheetgen {

Bytes EncodeRle8(const IndexImage& image);

}  // namespace sheetgen
