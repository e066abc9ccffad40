// A font at one size as the text paths use it: the face fontconfig found for the program's
// description, the Japanese face that double-byte characters fall back to, the metrics the
// platform reports, and rendered glyphs kept for reuse. Kerning and shaping are left out, as
// on the platform of the time; lfWidth and lfEscapement are not honoured.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/gdi/gdi.h"

namespace gdi {

struct FontMetrics {
  int height = 0;
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int weight = FW_NORMAL;
  bool italic = false;
  bool fixedPitch = false;
  // Rows from the top of the cell.
  int underlineTop = 0;
  int strikeoutTop = 0;
  int lineThickness = 1;
};

// Grey coverage for true-colour surfaces; two-level glyphs, hinted for it, for palette and
// monochrome surfaces, where a blend would land on an unrelated palette colour.
enum class GlyphMode : std::uint8_t { kGray, kMono };

struct GlyphImage {
  // From the pen position on the baseline to the image's left column and top row (up).
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  // Rows top-down, 0 (none) to 255 (full) per pixel.
  std::vector<std::uint8_t> coverage;
};

class FontFace;
struct BitmapStandIn;

class FontInstance {
 public:
  explicit FontInstance(const LOGFONT& description);
  ~FontInstance();
  FontInstance(const FontInstance&) = delete;
  FontInstance& operator=(const FontInstance&) = delete;

  const FontMetrics& metrics() const { return metrics_; }
  // Whether any face was found; without one, text has no ink and no width.
  bool usable() const { return primary_ != nullptr; }
  // The pen's advance after the character, in whole pixels.
  int advance(char32_t code, bool doubleByte) const;
  const GlyphImage& glyph(char32_t code, bool doubleByte, GlyphMode mode) const;

 private:
  struct Placed {
    const FontFace* face;
    unsigned index;
  };
  Placed place(char32_t code, bool doubleByte) const;
  const FontFace* japanese() const;
  void measureStrike(const BitmapStandIn& standIn);

  std::unique_ptr<FontFace> primary_;
  mutable std::unique_ptr<FontFace> japanese_;
  mutable bool japaneseLooked_ = false;
  int pixelsPerEm_ = 0;
  int weight_ = FW_NORMAL;
  bool italic_ = false;
  FontMetrics metrics_;
  mutable std::map<std::tuple<char32_t, bool>, int> advances_;
  mutable std::map<std::tuple<char32_t, bool, GlyphMode>, GlyphImage> glyphs_;
};

// The instance for a description, shared by every font of an equal description.
std::shared_ptr<const FontInstance> fontInstance(const LOGFONT& description);

}  // namespace gdi
