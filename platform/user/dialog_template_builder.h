// Writing dialog templates in the platform's 16-bit resource layout, as a resource compiler
// would: the dialog's header and font, then each control. The program's resources build their
// templates with it; the layer reads them back with dialog_template.h. Only what the layout
// holds; no checks of what the styles mean.
#pragma once

#include <cstring>
#include <span>
#include <vector>

#include "platform/types.h"

namespace user {

// The one-byte codes of the predefined control classes.
enum class DialogClass : BYTE {
  kButton = 0x80,
  kEdit = 0x81,
  kStatic = 0x82,
  kListBox = 0x83,
  kScrollBar = 0x84,
  kComboBox = 0x85,
};

class DialogTemplateBuilder {
 public:
  // Place and size in dialog units. DS_SETFONT is added by font().
  DialogTemplateBuilder(DWORD style, int x, int y, int cx, int cy, const char* caption)
      : style_(style), x_(x), y_(y), cx_(cx), cy_(cy), caption_(caption) {}

  DialogTemplateBuilder& font(WORD points, const char* face) {
    style_ |= kSetFont;
    points_ = points;
    face_ = face;
    return *this;
  }
  DialogTemplateBuilder& menu(const char* name) {
    menuName_ = name;
    return *this;
  }
  DialogTemplateBuilder& className(const char* name) {
    className_ = name;
    return *this;
  }

  // A control of a predefined class.
  DialogTemplateBuilder& control(DialogClass kind, WORD id, const char* text, DWORD style, int x,
                                 int y, int cx, int cy, std::span<const BYTE> data = {}) {
    Item item = makeItem(id, text, style, x, y, cx, cy, data);
    item.classCode = BYTE(kind);
    items_.push_back(item);
    return *this;
  }
  // A control of a class registered by name.
  DialogTemplateBuilder& control(const char* className, WORD id, const char* text, DWORD style,
                                 int x, int y, int cx, int cy, std::span<const BYTE> data = {}) {
    Item item = makeItem(id, text, style, x, y, cx, cy, data);
    item.className = className;
    items_.push_back(item);
    return *this;
  }
  // A control whose text is an ordinal (a static icon's resource id).
  DialogTemplateBuilder& controlWithOrdinal(DialogClass kind, WORD id, WORD ordinal,
                                            DWORD style, int x, int y, int cx, int cy) {
    Item item = makeItem(id, nullptr, style, x, y, cx, cy, {});
    item.classCode = BYTE(kind);
    item.textOrdinal = ordinal;
    item.hasOrdinal = true;
    items_.push_back(item);
    return *this;
  }

  // The template's bytes; at most 255 controls are kept, as the count is one byte.
  std::vector<BYTE> bytes() const {
    std::vector<BYTE> out;
    const std::size_t count = items_.size() < 255 ? items_.size() : 255;
    dword(out, style_);
    out.push_back(BYTE(count));
    box(out, x_, y_, cx_, cy_);
    text(out, menuName_ != nullptr ? menuName_ : "");
    text(out, className_ != nullptr ? className_ : "");
    text(out, caption_ != nullptr ? caption_ : "");
    if ((style_ & kSetFont) != 0) {
      word(out, points_);
      text(out, face_ != nullptr ? face_ : "");
    }
    for (std::size_t i = 0; i < count; ++i) {
      const Item& item = items_[i];
      box(out, item.x, item.y, item.cx, item.cy);
      word(out, item.id);
      dword(out, item.style);
      if (item.className != nullptr) {
        text(out, item.className);
      } else {
        out.push_back(item.classCode);
      }
      if (item.hasOrdinal) {
        out.push_back(0xFF);
        word(out, item.textOrdinal);
      } else {
        text(out, item.text != nullptr ? item.text : "");
      }
      const std::size_t size = item.data.size() < 255 ? item.data.size() : 255;
      out.push_back(BYTE(size));
      out.insert(out.end(), item.data.begin(), item.data.begin() + std::ptrdiff_t(size));
    }
    return out;
  }

 private:
  static constexpr DWORD kSetFont = 0x40;

  struct Item {
    int x = 0, y = 0, cx = 0, cy = 0;
    WORD id = 0;
    DWORD style = 0;
    BYTE classCode = 0;
    const char* className = nullptr;
    const char* text = nullptr;
    bool hasOrdinal = false;
    WORD textOrdinal = 0;
    std::vector<BYTE> data;
  };

  static Item makeItem(WORD id, const char* text, DWORD style, int x, int y, int cx, int cy,
                       std::span<const BYTE> data) {
    Item item;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = id;
    item.style = style;
    item.text = text;
    item.data.assign(data.begin(), data.end());
    return item;
  }
  static void word(std::vector<BYTE>& out, int value) {
    out.push_back(BYTE(value));
    out.push_back(BYTE(unsigned(value) >> 8));
  }
  static void dword(std::vector<BYTE>& out, DWORD value) {
    word(out, int(value & 0xFFFF));
    word(out, int(value >> 16));
  }
  static void box(std::vector<BYTE>& out, int x, int y, int cx, int cy) {
    word(out, x);
    word(out, y);
    word(out, cx);
    word(out, cy);
  }
  static void text(std::vector<BYTE>& out, const char* value) {
    out.insert(out.end(), value, value + std::strlen(value));
    out.push_back(0);
  }

  DWORD style_;
  int x_, y_, cx_, cy_;
  const char* caption_;
  WORD points_ = 0;
  const char* face_ = nullptr;
  const char* menuName_ = nullptr;
  const char* className_ = nullptr;
  std::vector<Item> items_;
};

}  // namespace user
