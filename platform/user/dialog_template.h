// The platform's 16-bit dialog template resource, parsed with every read bounds-checked: the
// dialog's style, place, size, menu, class, caption and font, then each control's place, id,
// style, class, text and creation data. Building windows from it is dialog_box.cpp's; the
// 32-bit extended layout is not read.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/types.h"

namespace user {

// A name in a template: none, an ordinal (0xFF and a WORD) or a text.
struct TemplateName {
  std::optional<WORD> ordinal;
  std::string text;
  bool empty() const { return !ordinal && text.empty(); }
};

struct DialogItemTemplate {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t cx = 0;
  std::int16_t cy = 0;
  WORD id = 0;
  DWORD style = 0;
  // The class's name, also for the predefined classes given as one byte (0x80 "BUTTON" ...).
  std::string className;
  // The text, or an ordinal in its place (an icon's resource id, for one).
  TemplateName text;
  std::vector<BYTE> creationData;
};

struct DialogTemplate {
  DWORD style = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t cx = 0;
  std::int16_t cy = 0;
  TemplateName menu;
  TemplateName className;
  std::string caption;
  // Present exactly when the style has DS_SETFONT.
  std::optional<WORD> pointSize;
  std::string faceName;
  std::vector<DialogItemTemplate> items;
};

// Null when the bytes are cut short or malformed: a missing terminator, an unknown one-byte
// class, an empty class name, a negative size. Bytes after the last control are ignored.
std::optional<DialogTemplate> parseDialogTemplate(std::span<const BYTE> bytes);

// The class name of a predefined control class byte (0x80 to 0x85), or null for any other.
const char* predefinedClassName(BYTE code);

}  // namespace user
