// Faces for fonts: fontconfig finds the file for a description (the platform's face names
// mapped to generic families), FreeType loads it at the pixel size the description asks for
// and renders glyphs. Bold and italic are synthesised when the face found lacks them. At 96 dpi
// the platform's raster fonts are bitmap strikes instead (bitmap_face.cpp), drawn two-level.
// Vertical text and colour glyphs are left out.
#include "platform/gdi/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/bitmap_face.h"
#include "platform/gdi/display.h"

namespace gdi {

namespace {

// The character height of a font that asks for no size (lfHeight 0).
constexpr int kDefaultPixelsPerEm = 12;
// Beyond this a glyph image alone would take megabytes; larger requests get this size.
constexpr int kMaxPixelsPerEm = 400;
// Characters that a face must hold to serve as the Japanese face: 日, 本, あ and ア.
constexpr char32_t kJapaneseSample[] = {0x65E5, 0x672C, 0x3042, 0x30A2};

// Grey glyphs keep the face's own hinting, which snaps stems and the baseline to rows.
constexpr FT_Int32 kGrayLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;
constexpr FT_Int32 kMonoLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO;

// Kept for the whole process: faces held by fonts in static tables close at exit, in an
// order that could otherwise come after the library's own end.
FT_Library library() {
  static FT_Library handle = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  return handle;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string faceNameOf(const LOGFONT& description) {
  const char* name = description.lfFaceName;
  return std::string(name, strnlen(name, LF_FACESIZE));
}

// What fontconfig is asked for.
struct FaceRequest {
  std::string family;
  int weight = FW_NORMAL;
  bool italic = false;
  bool japanese = false;
};

// The platform's face names, mapped to the generic families fontconfig knows; other names
// are asked for as they are, with sans-serif behind them.
FaceRequest requestOf(const LOGFONT& description) {
  FaceRequest request;
  request.weight = description.lfWeight == FW_DONTCARE ? FW_NORMAL : description.lfWeight;
  request.italic = description.lfItalic != 0;
  request.japanese = description.lfCharSet == SHIFTJIS_CHARSET;
  std::string name = lowered(faceNameOf(description));
  int pitch = description.lfPitchAndFamily & 0x03;
  int family = description.lfPitchAndFamily & 0xF0;
  if (name == "system") {
    request.family = "sans-serif";
    request.weight = std::max(request.weight, FW_BOLD);
  } else if (name == "helv" || name == "ms sans serif" || name == "arial" ||
             name == "helvetica") {
    request.family = "sans-serif";
  } else if (name == "tms rmn" || name == "ms serif" || name == "times new roman" ||
             name == "roman") {
    request.family = "serif";
  } else if (name == "courier" || name == "courier new" || name == "terminal" ||
             name == "fixedsys" || name == "modern") {
    request.family = "monospace";
  } else if (name.empty()) {
    request.family = family == FF_ROMAN                            ? "serif"
                     : family == FF_MODERN || pitch == FIXED_PITCH ? "monospace"
                                                                   : "sans-serif";
  } else {
    request.family = faceNameOf(description);
  }
  return request;
}

struct FaceFile {
  std::string path;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
};

std::optional<FaceFile> matchFace(const FaceRequest& request) {
  if (!FcInit()) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(request.weight));
  FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // The language is named so that the choice does not follow the user's locale.
  FcPatternAddString(pattern, FC_LANG,
                     reinterpret_cast<const FcChar8*>(request.japanese ? "ja" : "en"));
  FcCharSet* sample = nullptr;
  if (request.japanese) {
    // Coverage outranks the family in fontconfig's matching; the family alone would keep a
    // Latin face that happens to be preferred for sans-serif.
    sample = FcCharSetCreate();
    for (char32_t c : kJapaneseSample) FcCharSetAddChar(sample, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, sample);
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::optional<FaceFile> found;
  if (match) {
    FcChar8* file = nullptr;
    FcCharSet* coverage = nullptr;
    bool covers = true;
    if (request.japanese) {
      covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &coverage) == FcResultMatch &&
               std::all_of(std::begin(kJapaneseSample), std::end(kJapaneseSample),
                           [&](char32_t c) { return FcCharSetHasChar(coverage, c); });
    }
    if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FaceFile face;
      face.path = reinterpret_cast<const char*>(file);
      FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
      FcPatternGetInteger(match, FC_WEIGHT, 0, &face.weight);
      FcPatternGetInteger(match, FC_SLANT, 0, &face.slant);
      found = face;
    }
    FcPatternDestroy(match);
  }
  if (sample) FcCharSetDestroy(sample);
  FcPatternDestroy(pattern);
  return found;
}

int roundToInt(double value) { return int(std::lround(value)); }

}  // namespace

// One FreeType face at one pixel size, with what must be synthesised for the description.
class FontFace {
 public:
  static std::unique_ptr<FontFace> open(const FaceFile& file, const FaceRequest& request) {
    FT_Library freetype = library();
    FT_Face face = nullptr;
    if (!freetype || FT_New_Face(freetype, file.path.c_str(), file.index, &face) != 0) {
      return nullptr;
    }
    auto opened = std::unique_ptr<FontFace>(new FontFace(face));
    opened->embolden_ = request.weight >= FW_SEMIBOLD && file.weight < FC_WEIGHT_DEMIBOLD;
    opened->oblique_ = request.italic && file.slant == FC_SLANT_ROMAN;
    return opened;
  }
  // A bitmap face at its one strike; its glyphs are two-level whatever the mode.
  static std::unique_ptr<FontFace> openStrike(const std::string& path) {
    FT_Library freetype = library();
    FT_Face face = nullptr;
    if (!freetype || FT_New_Face(freetype, path.c_str(), 0, &face) != 0) return nullptr;
    auto opened = std::unique_ptr<FontFace>(new FontFace(face));
    if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0) return nullptr;
    return opened;
  }
  ~FontFace() { FT_Done_Face(face_); }
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  FT_Face face() const { return face_; }
  bool setSize(int pixelsPerEm) { return FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelsPerEm)) == 0; }
  unsigned glyphIndex(char32_t code) const { return FT_Get_Char_Index(face_, FT_ULong(code)); }

  // The slot holds the loaded, synthesised outline afterwards; false when it failed.
  bool load(unsigned index, GlyphMode mode) const {
    FT_Int32 flags = mode == GlyphMode::kMono ? kMonoLoadFlags : kGrayLoadFlags;
    if (FT_Load_Glyph(face_, index, flags) != 0) return false;
    if (embolden_) FT_GlyphSlot_Embolden(face_->glyph);
    if (oblique_) FT_GlyphSlot_Oblique(face_->glyph);
    return true;
  }

  // The vertical extent the face claims for all its glyphs, in font units.
  void cellUnits(int& ascent, int& descent, int& lineGap) const {
    auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
      ascent = os2->usWinAscent;
      descent = os2->usWinDescent;
    } else {
      ascent = face_->ascender;
      descent = -face_->descender;
    }
    lineGap = hhea ? std::max<int>(0, hhea->Line_Gap) : 0;
  }

  int strikeoutUnits() const {
    auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0) {
      return os2->yStrikeoutPosition;
    }
    return face_->units_per_EM / 4;
  }

 private:
  explicit FontFace(FT_Face face) : face_(face) {}
  FT_Face face_;
  bool embolden_ = false;
  bool oblique_ = false;
};

FontInstance::FontInstance(const LOGFONT& description) {
  FaceRequest request = requestOf(description);
  weight_ = request.weight;
  italic_ = request.italic;
  metrics_.weight = request.weight;
  metrics_.italic = request.italic;
  if (request.japanese) japaneseLooked_ = true;
  if (!request.japanese) {
    if (std::optional<BitmapStandIn> standIn = bitmapStandIn(description)) {
      primary_ = FontFace::openStrike(standIn->path);
      if (primary_) {
        measureStrike(*standIn);
        return;
      }
    }
  }
  if (std::optional<FaceFile> file = matchFace(request)) primary_ = FontFace::open(*file, request);
  if (!primary_) return;
  FT_Face face = primary_->face();
  int unitsPerEm = std::max<int>(1, face->units_per_EM);
  int ascentUnits = 0, descentUnits = 0, gapUnits = 0;
  primary_->cellUnits(ascentUnits, descentUnits, gapUnits);
  int cellUnits = std::max(1, ascentUnits + descentUnits);
  int height = description.lfHeight;
  FontMetrics& m = metrics_;
  if (height > 0) {
    // A cell height: the em is what leaves room for the face's ascent and descent.
    pixelsPerEm_ = std::max(1, int(std::int64_t(height) * unitsPerEm / cellUnits));
    m.height = height;
    if (pixelsPerEm_ > kMaxPixelsPerEm) {
      pixelsPerEm_ = kMaxPixelsPerEm;
      m.height = int(std::int64_t(pixelsPerEm_) * cellUnits / unitsPerEm) + 1;
    }
    m.ascent = std::min(m.height, roundToInt(double(m.height) * ascentUnits / cellUnits));
  } else {
    pixelsPerEm_ = height == 0 ? kDefaultPixelsPerEm : std::min(-height, kMaxPixelsPerEm);
    double scale = double(pixelsPerEm_) / unitsPerEm;
    m.ascent = int(std::ceil(ascentUnits * scale - 0.05));
    m.height = m.ascent + int(std::ceil(descentUnits * scale - 0.05));
  }
  m.descent = m.height - m.ascent;
  m.internalLeading = std::max(0, m.height - pixelsPerEm_);
  double scale = double(pixelsPerEm_) / unitsPerEm;
  m.externalLeading = roundToInt(gapUnits * scale);
  primary_->setSize(pixelsPerEm_);
  m.fixedPitch = FT_IS_FIXED_WIDTH(face);
  m.aveCharWidth = advance(U'x', false);
  m.maxCharWidth = int((face->size->metrics.max_advance + 63) >> 6);
  m.lineThickness = std::max(1, roundToInt(face->underline_thickness * scale));
  int below = roundToInt(-face->underline_position * scale);
  m.underlineTop = std::clamp(m.ascent + std::max(0, below - 1), 0,
                              std::max(0, m.height - m.lineThickness));
  m.strikeoutTop = std::clamp(m.ascent - roundToInt(primary_->strikeoutUnits() * scale), 0,
                              std::max(0, m.height - m.lineThickness));
}

// The stand-in's cell is the platform font's; the strike's glyphs sit on its baseline.
void FontInstance::measureStrike(const BitmapStandIn& standIn) {
  FontMetrics& m = metrics_;
  pixelsPerEm_ = standIn.pixelsPerEm;
  m.height = standIn.cellHeight;
  m.ascent = standIn.ascent;
  m.descent = m.height - m.ascent;
  m.internalLeading = m.height - pixelsPerEm_;
  m.externalLeading = 0;
  FT_Face face = primary_->face();
  m.fixedPitch = FT_IS_FIXED_WIDTH(face);
  m.aveCharWidth = advance(U'x', false);
  m.maxCharWidth = int((face->size->metrics.max_advance + 63) >> 6);
  m.lineThickness = 1;
  // One row of space under the baseline, and a quarter of the em above it.
  m.underlineTop = std::min(m.ascent + 1, m.height - 1);
  m.strikeoutTop = m.ascent - roundToInt(pixelsPerEm_ / 4.0);
}

FontInstance::~FontInstance() = default;

const FontFace* FontInstance::japanese() const {
  if (!japaneseLooked_) {
    japaneseLooked_ = true;
    FaceRequest request{"sans-serif", weight_, italic_, true};
    if (std::optional<FaceFile> file = matchFace(request)) {
      japanese_ = FontFace::open(*file, request);
      if (japanese_ && !japanese_->setSize(pixelsPerEm_)) japanese_.reset();
    }
  }
  return japanese_.get();
}

FontInstance::Placed FontInstance::place(char32_t code, bool doubleByte) const {
  // Double-byte characters look to the Japanese face first, so that a run of them keeps one
  // design; single-byte ones to the font's own face.
  const FontFace* first = doubleByte ? japanese() : primary_.get();
  if (first) {
    if (unsigned index = first->glyphIndex(code)) return Placed{first, index};
  }
  const FontFace* second = doubleByte ? primary_.get() : japanese();
  if (second) {
    if (unsigned index = second->glyphIndex(code)) return Placed{second, index};
  }
  return Placed{primary_.get(), 0};
}

int FontInstance::advance(char32_t code, bool doubleByte) const {
  if (!primary_) return 0;
  auto key = std::make_tuple(code, doubleByte);
  if (auto it = advances_.find(key); it != advances_.end()) return it->second;
  Placed placed = place(code, doubleByte);
  int width = 0;
  if (placed.face->load(placed.index, GlyphMode::kGray)) {
    width = int((placed.face->face()->glyph->advance.x + 32) >> 6);
  }
  advances_.emplace(key, width);
  return width;
}

const GlyphImage& FontInstance::glyph(char32_t code, bool doubleByte, GlyphMode mode) const {
  static const GlyphImage kNone;
  if (!primary_) return kNone;
  auto key = std::make_tuple(code, doubleByte, mode);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  GlyphImage& image = glyphs_[key];
  Placed placed = place(code, doubleByte);
  FT_GlyphSlot slot = placed.face->face()->glyph;
  FT_Render_Mode renderMode = mode == GlyphMode::kMono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
  if (!placed.face->load(placed.index, mode) || FT_Render_Glyph(slot, renderMode) != 0) {
    return image;
  }
  const FT_Bitmap& bitmap = slot->bitmap;
  image.left = slot->bitmap_left;
  image.top = slot->bitmap_top;
  image.width = int(bitmap.width);
  image.rows = int(bitmap.rows);
  image.coverage.resize(std::size_t(image.width) * std::size_t(image.rows));
  for (int y = 0; y < image.rows; ++y) {
    const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
    std::uint8_t* out = image.coverage.data() + std::size_t(y) * std::size_t(image.width);
    for (int x = 0; x < image.width; ++x) {
      out[x] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                   ? std::uint8_t((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0)
                   : row[x];
    }
  }
  return image;
}

std::shared_ptr<const FontInstance> fontInstance(const LOGFONT& description) {
  // The resolution is in the key as it decides whether a bitmap face stands in.
  using Key = std::tuple<std::string, int, int, bool, int, int, int>;
  static std::map<Key, std::shared_ptr<const FontInstance>> instances;
  Key key{lowered(faceNameOf(description)), description.lfHeight, description.lfWeight,
          description.lfItalic != 0, description.lfCharSet, description.lfPitchAndFamily,
          logicalDpi()};
  auto it = instances.find(key);
  if (it == instances.end()) {
    it = instances.emplace(key, std::make_shared<const FontInstance>(description)).first;
  }
  return it->second;
}

}  // namespace gdi
