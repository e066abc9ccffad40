// Helpers for the text and drawing tests: a font made and released in the program's order,
// and where a surface's pixels differ from its background.
#pragma once

#include "gdi_fixture.h"

// A font selected into a DC for the fixture's lifetime.
class SelectedFontFor {
 public:
  SelectedFontFor(HDC dc, int height, int weight = FW_NORMAL, const char* face = "MS Sans Serif",
                  BYTE charSet = ANSI_CHARSET)
      : dc_(dc),
        font_(CreateFont(height, 0, 0, 0, weight, 0, 0, 0, charSet, 0, 0, 0, 0, face)),
        old_(SelectObject(dc_, font_)) {}
  ~SelectedFontFor() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
  }
  SelectedFontFor(const SelectedFontFor&) = delete;
  SelectedFontFor& operator=(const SelectedFontFor&) = delete;

  HFONT font() const { return font_; }

 private:
  HDC dc_;
  HFONT font_;
  HFONT old_;
};

// The layer's logical resolution for the fixture's lifetime, 96 dpi again afterwards. Fonts
// find their faces at the resolution of their first use.
class LogicalDpi {
 public:
  explicit LogicalDpi(int dpi) { setLogicalDpi(dpi); }
  ~LogicalDpi() { setLogicalDpi(96); }
  LogicalDpi(const LogicalDpi&) = delete;
  LogicalDpi& operator=(const LogicalDpi&) = delete;
};

// The smallest rectangle around every pixel unlike `background`; empty when there is none.
inline RECT InkBox(const Surface& surface, std::uint32_t background) {
  int left = surface.width(), top = surface.height(), right = 0, bottom = 0;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      if (surface.pixel(x, y) == background) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  if (right == 0) return RECT{};
  return RECT{std::int16_t(left), std::int16_t(top), std::int16_t(right), std::int16_t(bottom)};
}

inline bool HasInk(const Surface& surface, std::uint32_t background) {
  return InkBox(surface, background) != RECT{};
}

// Whether `inner` lies inside `outer` (an empty `inner` does).
inline bool Within(const RECT& inner, const RECT& outer) {
  if (inner == RECT{}) return true;
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

inline int LowWord(DWORD value) { return int(value & 0xFFFF); }
inline int HighWord(DWORD value) { return int(value >> 16); }

inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
