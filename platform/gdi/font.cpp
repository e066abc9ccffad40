// Font objects: CreateFont, CreateFontIndirect and GetObject for a font. Creating a font
// only records its description; the faces are looked up the first time text is drawn or
// measured with it (font_face.cpp).
#include "platform/gdi/font.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi_state.h"

namespace gdi {

SelectedFont selectedFont(const DeviceContext& dc) {
  GdiObject* object = findObject(dc.font.value);
  auto* font = object ? std::get_if<FontData>(&object->data) : nullptr;
  if (!font) return {};
  if (!font->instance) font->instance = fontInstance(font->description);
  return SelectedFont{font->instance.get(), &font->description};
}

LOGFONT describeFont(const char* faceName, int height, int weight, BYTE pitchAndFamily) {
  LOGFONT font{};
  font.lfHeight = INT(height);
  font.lfWeight = INT(weight);
  font.lfPitchAndFamily = pitchAndFamily;
  std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
  return font;
}

}  // namespace gdi

HFONT CreateFontIndirect(const LOGFONT* description) {
  if (!description) return nullptr;
  FontData font;
  font.description = *description;
  // The face name need not be terminated within its 32 bytes; the copy always is.
  font.description.lfFaceName[LF_FACESIZE - 1] = '\0';
  return HFONT(addObject(GdiObject{std::move(font)}));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR faceName) {
  LOGFONT font = gdi::describeFont(faceName ? faceName : "", height, weight, pitchAndFamily);
  font.lfWidth = INT(width);
  font.lfEscapement = INT(escapement);
  font.lfOrientation = INT(orientation);
  font.lfItalic = italic;
  font.lfUnderline = underline;
  font.lfStrikeOut = strikeOut;
  font.lfCharSet = charSet;
  font.lfOutPrecision = outPrecision;
  font.lfClipPrecision = clipPrecision;
  font.lfQuality = quality;
  return CreateFontIndirect(&font);
}

int GetObject(HFONT font, int size, LPVOID buffer) {
  return findData<FontData>(font.value) ? GetObject(HGDIOBJ(font), size, buffer) : 0;
}
