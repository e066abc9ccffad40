// Reading the 16-bit dialog template layout: a cursor over the bytes that fails instead of
// reading past the end, and the template's fields in their order. What the fields mean for the
// windows is dialog_box.cpp's.
#include "platform/user/dialog_template.h"

#include "platform/user/user.h"

namespace user {
namespace {

// Parsing is one pass from front to back: parseDialogTemplate makes a single Reader and hands it
// to name, box and item, so each read starts where the last one ended and the order of the calls
// is the layout itself. A failure travels up as an empty optional; each step runs only if the one
// before it gave a value, and one bad field rejects the whole template. Texts and data blocks are
// copied out of the bytes.
class Reader {
 public:
  explicit Reader(std::span<const BYTE> bytes) : bytes_(bytes) {}

  std::optional<BYTE> byte() {
    if (at_ >= bytes_.size()) return std::nullopt;
    return bytes_[at_++];
  }
  std::optional<WORD> word() {
    // The subtraction cannot wrap, because at_ never passes the size.
    if (bytes_.size() - at_ < 2) return std::nullopt;
    // Low byte first: 0x34 then 0x12 gives 0x1234.
    WORD value = WORD(bytes_[at_] | bytes_[at_ + 1] << 8);
    at_ += 2;
    return value;
  }
  std::optional<DWORD> dword() {
    std::optional<WORD> low = word();
    std::optional<WORD> high = low ? word() : std::nullopt;
    if (!high) return std::nullopt;
    return DWORD(*low) | DWORD(*high) << 16;
  }
  // A NUL-terminated text; fails when the terminator is missing.
  std::optional<std::string> text() {
    // The cursor moves only once the terminator is found, and then past it. A lone 0 is a valid
    // empty text that uses one byte.
    for (std::size_t end = at_; end < bytes_.size(); ++end) {
      if (bytes_[end] == 0) {
        std::string value(reinterpret_cast<const char*>(bytes_.data() + at_), end - at_);
        at_ = end + 1;
        return value;
      }
    }
    return std::nullopt;
  }
  std::optional<std::vector<BYTE>> block(std::size_t count) {
    // A count of 0 succeeds even at the very end and gives an empty block.
    if (bytes_.size() - at_ < count) return std::nullopt;
    std::vector<BYTE> data(bytes_.begin() + std::ptrdiff_t(at_),
                           bytes_.begin() + std::ptrdiff_t(at_ + count));
    at_ += count;
    return data;
  }
  std::optional<BYTE> peek() const {
    if (at_ >= bytes_.size()) return std::nullopt;
    return bytes_[at_];
  }

 private:
  // A view only: the bytes must outlive the reader.
  std::span<const BYTE> bytes_;
  std::size_t at_ = 0;
};

constexpr BYTE kOrdinalMark = 0xFF;

// A menu or class name: 0 for none, 0xFF and a WORD, or a text.
std::optional<TemplateName> name(Reader& in) {
  std::optional<BYTE> first = in.peek();
  if (!first) return std::nullopt;
  TemplateName result;
  // The mark is consumed before the WORD. A lone 0 takes the text path below and leaves both text
  // and ordinal empty, which stands for none.
  if (*first == kOrdinalMark) {
    in.byte();
    result.ordinal = in.word();
    if (!result.ordinal) return std::nullopt;
    return result;
  }
  std::optional<std::string> text = in.text();
  if (!text) return std::nullopt;
  result.text = std::move(*text);
  return result;
}

struct Box {
  std::int16_t x, y, cx, cy;
};

std::optional<Box> box(Reader& in) {
  std::optional<WORD> x = in.word(), y = in.word(), cx = in.word(), cy = in.word();
  if (!x || !y || !cx || !cy) return std::nullopt;
  // The words are reread as signed, so 0xFFFF becomes -1: allowed as a position, refused as a
  // size.
  Box b{std::int16_t(*x), std::int16_t(*y), std::int16_t(*cx), std::int16_t(*cy)};
  if (b.cx < 0 || b.cy < 0) return std::nullopt;
  return b;
}

std::optional<DialogItemTemplate> item(Reader& in) {
  DialogItemTemplate item;
  std::optional<Box> place = box(in);
  if (!place) return std::nullopt;
  item.x = place->x;
  item.y = place->y;
  item.cx = place->cx;
  item.cy = place->cy;
  std::optional<WORD> id = in.word();
  std::optional<DWORD> style = id ? in.dword() : std::nullopt;
  std::optional<BYTE> classStart = style ? in.peek() : std::nullopt;
  if (!classStart) return std::nullopt;
  item.id = *id;
  item.style = *style;
  // A first byte of 0x80 or more is a whole class by itself; a lower one is already the first
  // character of a class name, which is why it was only peeked at.
  if (*classStart >= 0x80) {
    in.byte();
    const char* predefined = predefinedClassName(*classStart);
    if (predefined == nullptr) return std::nullopt;
    item.className = predefined;
  } else {
    std::optional<std::string> className = in.text();
    if (!className || className->empty()) return std::nullopt;
    item.className = std::move(*className);
  }
  std::optional<TemplateName> text = name(in);
  // This byte counts the data after it, not itself, so 0 means no data and the next item follows
  // at once.
  std::optional<BYTE> dataSize = text ? in.byte() : std::nullopt;
  if (!dataSize) return std::nullopt;
  item.text = std::move(*text);
  std::optional<std::vector<BYTE>> data = in.block(*dataSize);
  if (!data) return std::nullopt;
  item.creationData = std::move(*data);
  return item;
}

}  // namespace

const char* predefinedClassName(BYTE code) {
  switch (code) {
    case 0x80:
      return "BUTTON";
    case 0x81:
      return "EDIT";
    case 0x82:
      return "STATIC";
    case 0x83:
      return "LISTBOX";
    case 0x84:
      return "SCROLLBAR";
    case 0x85:
      return "COMBOBOX";
    default:
      return nullptr;
  }
}

std::optional<DialogTemplate> parseDialogTemplate(std::span<const BYTE> bytes) {
  Reader in(bytes);
  DialogTemplate dialog;
  std::optional<DWORD> style = in.dword();
  std::optional<BYTE> count = style ? in.byte() : std::nullopt;
  std::optional<Box> place = count ? box(in) : std::nullopt;
  if (!place) return std::nullopt;
  dialog.style = *style;
  dialog.x = place->x;
  dialog.y = place->y;
  dialog.cx = place->cx;
  dialog.cy = place->cy;
  std::optional<TemplateName> menu = name(in);
  std::optional<TemplateName> className = menu ? name(in) : std::nullopt;
  std::optional<std::string> caption = className ? in.text() : std::nullopt;
  if (!caption) return std::nullopt;
  dialog.menu = std::move(*menu);
  dialog.className = std::move(*className);
  dialog.caption = std::move(*caption);
  // The size and face are in the bytes only with this style bit; reading them without it would eat
  // the start of the first item. Without it pointSize stays empty and createDialog falls back to
  // the system font.
  if ((dialog.style & DS_SETFONT) != 0) {
    dialog.pointSize = in.word();
    std::optional<std::string> face = dialog.pointSize ? in.text() : std::nullopt;
    if (!face) return std::nullopt;
    dialog.faceName = std::move(*face);
  }
  // Items follow one another without padding, and bytes after the last are ignored.
  for (int i = 0; i < *count; ++i) {
    std::optional<DialogItemTemplate> control = item(in);
    if (!control) return std::nullopt;
    dialog.items.push_back(std::move(*control));
  }
  return dialog;
}

}  // namespace user
