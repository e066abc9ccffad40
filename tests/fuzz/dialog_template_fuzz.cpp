// parseDialogTemplate on any bytes: it never reads outside them, and a template it accepts
// has as many controls as its count byte says, each with a class name, and keeps a font
// exactly when the style asks for one. Writing the accepted template again with the builder
// and reading it back gives the same fields.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/user/dialog_template.h"
#include "platform/user/dialog_template_builder.h"
#include "platform/user/user.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool sameItems(const user::DialogTemplate& a, const user::DialogTemplate& b) {
  if (a.items.size() != b.items.size()) return false;
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    const user::DialogItemTemplate& x = a.items[i];
    const user::DialogItemTemplate& y = b.items[i];
    if (x.x != y.x || x.y != y.y || x.cx != y.cx || x.cy != y.cy || x.id != y.id ||
        x.style != y.style || x.className != y.className || x.text.text != y.text.text ||
        x.text.ordinal != y.text.ordinal || x.creationData != y.creationData) {
      return false;
    }
  }
  return true;
}

bool plainText(const std::string& text) { return text.find('\0') == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<user::DialogTemplate> parsed =
      user::parseDialogTemplate(std::span<const BYTE>(data, size));
  if (!parsed) return 0;
  FUZZ_CHECK(size >= 13 && parsed->items.size() == data[4]);
  FUZZ_CHECK(parsed->pointSize.has_value() == ((parsed->style & DS_SETFONT) != 0));
  FUZZ_CHECK(parsed->cx >= 0 && parsed->cy >= 0);
  for (const user::DialogItemTemplate& item : parsed->items) {
    FUZZ_CHECK(!item.className.empty() && plainText(item.className));
    FUZZ_CHECK(item.cx >= 0 && item.cy >= 0 && item.creationData.size() < 256);
  }
  // Menus and classes by ordinal are outside what the builder writes.
  if (parsed->menu.ordinal || parsed->className.ordinal) return 0;
  user::DialogTemplateBuilder builder(parsed->style & ~DWORD(DS_SETFONT), parsed->x, parsed->y,
                                      parsed->cx, parsed->cy, parsed->caption.c_str());
  builder.menu(parsed->menu.text.c_str()).className(parsed->className.text.c_str());
  if (parsed->pointSize) builder.font(*parsed->pointSize, parsed->faceName.c_str());
  for (const user::DialogItemTemplate& item : parsed->items) {
    if (item.text.ordinal) {
      builder.control(item.className.c_str(), item.id, "", item.style, item.x, item.y, item.cx,
                      item.cy, item.creationData);
    } else {
      builder.control(item.className.c_str(), item.id, item.text.text.c_str(), item.style,
                      item.x, item.y, item.cx, item.cy, item.creationData);
    }
  }
  std::optional<user::DialogTemplate> again = user::parseDialogTemplate(builder.bytes());
  FUZZ_CHECK(again && again->caption == parsed->caption && again->style == parsed->style);
  FUZZ_CHECK(again->faceName == parsed->faceName && again->pointSize == parsed->pointSize);
  // Ordinal texts were written as empty texts; every other field must survive.
  for (user::DialogItemTemplate& item : parsed->items) {
    if (item.text.ordinal) item.text = user::TemplateName{};
  }
  FUZZ_CHECK(sameItems(*parsed, *again));
  return 0;
}
