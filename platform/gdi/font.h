// The font a DC draws text with, and the descriptions of the stock fonts.
#pragma once

#include "platform/gdi/device_context.h"
#include "platform/gdi/font_face.h"

namespace gdi {

struct SelectedFont {
  const FontInstance* instance = nullptr;
  const LOGFONT* description = nullptr;
  explicit operator bool() const { return instance && instance->usable(); }
};

// The DC's font with its faces, found on first use; empty when the DC holds no usable font.
SelectedFont selectedFont(const DeviceContext& dc);

// A description with the given face name, cell (> 0) or character (< 0) height and weight.
LOGFONT describeFont(const char* faceName, int height, int weight, BYTE pitchAndFamily);

}  // namespace gdi
