// The single-line edit: typing in code page 932 (a double-byte character arrives as two
// WM_CHARs and goes in whole), Backspace, Delete, Home, End and the arrows a character at a
// time, Shift with them and the mouse to select, EM_GETSEL, EM_SETSEL, EM_REPLACESEL,
// EM_LIMITTEXT (a character past the limit is refused with EN_MAXTEXT), ES_PASSWORD and
// EM_SETPASSWORDCHAR, and the parent told EN_SETFOCUS, EN_KILLFOCUS, EN_UPDATE before a
// change is shown and EN_CHANGE after. The text lives only in the edit's buffer: never in
// the window's own text, and nothing reads or fills a clipboard or a selection, so Ctrl+V,
// Shift+Insert and the middle button do nothing. Without ES_AUTOHSCROLL the text scrolls all
// the same, so EM_LIMITTEXT is the only limit on what fits. Multi-line edits, undo, word
// movement and double-click selection are left out.
#include "platform/user/controls/edit.h"

#include <string.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>

#include "platform/kernel/code_page.h"
#include "platform/user/controls/control_look.h"
#include "platform/user/non_client.h"
#include "platform/user/user_state.h"

namespace user::controls {
namespace {

constexpr char kDefaultPasswordChar = '*';
constexpr unsigned char kBackspace = 0x08;

std::map<WORD, std::unique_ptr<EditState>>& edits() { return state().edits; }

DWORD styleOf(HWND edit) { return DWORD(GetWindowLong(edit, GWL_STYLE)); }

bool shiftDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

std::size_t selectionStart(const EditState& s) { return std::min(s.anchor, s.caret); }
std::size_t selectionEnd(const EditState& s) { return std::max(s.anchor, s.caret); }

void show(HWND edit) {
  if (EditState* s = editState(edit)) keepCaretVisible(edit, *s);
  repaintNow(edit);
}

// A change of the text, told to the parent as the platform does: EN_UPDATE before the new
// text is shown, EN_CHANGE after. The edit may be gone after either.
void announceChange(HWND edit) {
  notifyParent(edit, EN_UPDATE);
  if (editState(edit) == nullptr) return;
  show(edit);
  if (editState(edit) != nullptr) notifyParent(edit, EN_CHANGE);
}

void applyCase(HWND edit, char* bytes, std::size_t count) {
  const DWORD style = styleOf(edit);
  for (std::size_t i = 0; i < count; ++i) {
    if (IsDBCSLeadByte(static_cast<unsigned char>(bytes[i]))) {
      ++i;
    } else if ((style & ES_UPPERCASE) != 0 && bytes[i] >= 'a' && bytes[i] <= 'z') {
      bytes[i] = char(bytes[i] - 'a' + 'A');
    } else if ((style & ES_LOWERCASE) != 0 && bytes[i] >= 'A' && bytes[i] <= 'Z') {
      bytes[i] = char(bytes[i] - 'A' + 'a');
    }
  }
}

// Puts typed characters in place of the selection; refused whole, with EN_MAXTEXT, when the
// limit would be passed.
void typeCharacters(HWND edit, char* bytes, std::size_t count) {
  EditState* s = editState(edit);
  if (s == nullptr) return;
  applyCase(edit, bytes, count);
  const std::size_t from = selectionStart(*s), to = selectionEnd(*s);
  if (s->text.size() - (to - from) + count > s->limit) {
    notifyParent(edit, EN_MAXTEXT);
    return;
  }
  const std::size_t taken = s->text.replace(from, to, std::string_view(bytes, count));
  s->caret = s->anchor = from + taken;
  announceChange(edit);
}

void typeByte(HWND edit, unsigned char byte) {
  EditState* s = editState(edit);
  if (s == nullptr) return;
  if (s->pendingLead != 0) {
    char pair[2] = {char(s->pendingLead), char(byte)};
    s->pendingLead = 0;
    const bool trail = (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
    if (trail) typeCharacters(edit, pair, 2);
    explicit_bzero(pair, sizeof pair);
    return;
  }
  if (IsDBCSLeadByte(byte)) {
    s->pendingLead = byte;
    return;
  }
  // Code page 932 has no single-byte character at 0x7F, 0x80, 0xA0 or 0xFD to 0xFF.
  if (byte < 0x20 || byte == 0x7F || byte == 0x80 || byte == 0xA0 || byte >= 0xFD) return;
  char single = char(byte);
  typeCharacters(edit, &single, 1);
  explicit_bzero(&single, 1);
}

// Removes the selection, or the character before (Backspace) or after (Delete) the caret.
void erase(HWND edit, bool forward) {
  EditState* s = editState(edit);
  if (s == nullptr) return;
  std::size_t from = selectionStart(*s), to = selectionEnd(*s);
  if (from == to) {
    if (forward) {
      to = s->text.next(from);
    } else {
      from = s->text.previous(to);
    }
  }
  if (from == to) return;
  s->text.replace(from, to, {});
  s->caret = s->anchor = from;
  announceChange(edit);
}

void moveCaret(HWND edit, std::size_t to, bool extend) {
  EditState* s = editState(edit);
  if (s == nullptr) return;
  s->caret = s->text.boundary(to);
  if (!extend) s->anchor = s->caret;
  show(edit);
}

void keyDown(HWND edit, WPARAM key) {
  EditState* s = editState(edit);
  if (s == nullptr) return;
  const bool extend = shiftDown();
  const bool collapsed = s->anchor == s->caret;
  switch (key) {
    case VK_LEFT:
      moveCaret(edit, extend || collapsed ? s->text.previous(s->caret) : selectionStart(*s),
                extend);
      break;
    case VK_RIGHT:
      moveCaret(edit, extend || collapsed ? s->text.next(s->caret) : selectionEnd(*s), extend);
      break;
    case VK_HOME:
      moveCaret(edit, 0, extend);
      break;
    case VK_END:
      moveCaret(edit, s->text.size(), extend);
      break;
    case VK_DELETE:
      erase(edit, true);
      break;
    default:
      break;  // Shift+Insert pastes on the platform; here no edit reads a clipboard
  }
}

void setText(HWND edit, const char* text) {
  EditState* s = editState(edit);
  if (s == nullptr) return;
  s->text.clear();
  const std::string_view wanted = text != nullptr ? std::string_view(text) : std::string_view();
  s->text.replace(0, 0, wanted);
  s->caret = s->anchor = 0;
  s->scroll = 0;
  s->pendingLead = 0;
  announceChange(edit);
}

LRESULT copyText(HWND edit, WPARAM capacity, LPARAM buffer) {
  const EditState* s = editState(edit);
  char* out = platform::fromFarPointer<char>(buffer);
  if (s == nullptr || out == nullptr || capacity == 0) return 0;
  const std::size_t count = wholeCharacters(s->text.view(), std::size_t(capacity) - 1);
  std::copy_n(s->text.view().data(), count, out);
  out[count] = 0;
  return LRESULT(count);
}

void setSelection(HWND edit, LPARAM range) {
  EditState* s = editState(edit);
  if (s == nullptr) return;
  const WORD start = LOWORD(DWORD(range)), end = HIWORD(DWORD(range));
  if (start == 0xFFFF) {
    s->anchor = s->caret;  // -1 as the start takes the selection away
  } else {
    s->anchor = s->text.boundary(start);
    s->caret = end == 0xFFFF ? s->text.size() : s->text.boundary(end);
  }
  show(edit);
}

void replaceSelection(HWND edit, LPARAM text) {
  EditState* s = editState(edit);
  const char* insert = platform::fromFarPointer<const char>(text);
  if (s == nullptr) return;
  const std::string_view wanted = insert != nullptr ? std::string_view(insert) : std::string_view();
  const std::size_t from = selectionStart(*s), to = selectionEnd(*s);
  const std::size_t room = s->limit > s->text.size() - (to - from)
                               ? s->limit - (s->text.size() - (to - from))
                               : 0;
  const std::size_t fits = wholeCharacters(wanted, room);
  const std::size_t taken = s->text.replace(from, to, wanted.substr(0, fits));
  s->caret = s->anchor = from + taken;
  const bool cut = fits < wanted.size();
  announceChange(edit);
  if (cut && editState(edit) != nullptr) notifyParent(edit, EN_MAXTEXT);
}

std::size_t offsetAtPoint(HWND edit, const EditState& s, LPARAM point) {
  const int x = std::int16_t(LOWORD(DWORD(point)));
  return layoutEdit(edit, s).offsetAt(x - editMargin() + s.scroll);
}

void buttonDown(HWND edit, LPARAM point) {
  if (!enabled(edit)) return;
  if (GetFocus() != edit) SetFocus(edit);
  EditState* s = editState(edit);
  if (s == nullptr || GetFocus() != edit) return;
  s->caret = offsetAtPoint(edit, *s, point);
  if (!shiftDown()) s->anchor = s->caret;
  s->selecting = true;
  SetCapture(edit);
  show(edit);
}

void mouseMove(HWND edit, LPARAM point) {
  EditState* s = editState(edit);
  if (s == nullptr || !s->selecting) return;
  const std::size_t caret = offsetAtPoint(edit, *s, point);
  if (caret == s->caret) return;
  s->caret = caret;
  show(edit);
}

void endSelecting(HWND edit) {
  if (EditState* s = editState(edit)) s->selecting = false;
  if (GetCapture() == edit) ReleaseCapture();
}

LRESULT create(HWND edit, LPARAM lParam) {
  auto& table = edits();
  auto state = std::make_unique<EditState>();
  if (!state->text.valid()) return 0;  // no memory for the buffer: the edit is not made
  if ((styleOf(edit) & ES_PASSWORD) != 0) state->passwordChar = kDefaultPasswordChar;
  table[edit.value] = std::move(state);
  // The creation text becomes the buffer's; the window's own copy is wiped.
  if (Window* w = find(edit)) {
    explicit_bzero(w->text.data(), w->text.size());
    w->text.clear();
  }
  const auto* create = platform::fromFarPointer<CREATESTRUCT>(lParam);
  if (create != nullptr && create->lpszName != nullptr) {
    table[edit.value]->text.replace(0, 0, create->lpszName);
  }
  return 1;
}

void focusChanged(HWND edit, bool focused) {
  EditState* s = editState(edit);
  if (s == nullptr) return;
  s->focused = focused;
  s->pendingLead = 0;
  if (!focused) endSelecting(edit);
  show(edit);
  if (editState(edit) != nullptr) notifyParent(edit, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

void paint(HWND edit) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(edit, &ps);
  if (const EditState* s = editState(edit); s != nullptr && dc) paintEdit(edit, dc, *s);
  EndPaint(edit, &ps);
  // The parent's face may have been painted over the border since it was drawn.
  paintNonClient(edit, false);
}

}  // namespace

EditState* editState(HWND edit) {
  auto it = edits().find(edit.value);
  return it != edits().end() && find(edit) != nullptr ? it->second.get() : nullptr;
}

std::span<const char> editBufferOf(HWND edit) {
  const EditState* s = editState(edit);
  return s != nullptr ? s->text.storage() : std::span<const char>();
}

LRESULT editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      return create(window, lParam);
    case WM_NCDESTROY:
      if (GetCapture() == window) ReleaseCapture();
      edits().erase(window.value);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_PAINT:
      paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the painting fills the field
    case WM_SETFOCUS:
      focusChanged(window, true);
      return 0;
    case WM_KILLFOCUS:
      focusChanged(window, false);
      return 0;
    case WM_ENABLE:
      if (wParam == 0) endSelecting(window);
      show(window);
      return 0;
    case WM_CHAR:
      if (!enabled(window)) return 0;
      if (wParam == kBackspace) {
        erase(window, false);
      } else {
        typeByte(window, static_cast<unsigned char>(wParam));
      }
      return 0;
    case WM_KEYDOWN:
      if (enabled(window)) keyDown(window, wParam);
      return 0;
    case WM_LBUTTONDOWN:
      buttonDown(window, lParam);
      return 0;
    case WM_MOUSEMOVE:
      mouseMove(window, lParam);
      return 0;
    case WM_LBUTTONUP:
      endSelecting(window);
      return 0;
    case WM_SETTEXT:
      setText(window, platform::fromFarPointer<const char>(lParam));
      return TRUE;
    case WM_GETTEXT:
      return copyText(window, wParam, lParam);
    case WM_GETTEXTLENGTH: {
      const EditState* s = editState(window);
      return s != nullptr ? LRESULT(s->text.size()) : 0;
    }
    case EM_GETSEL: {
      const EditState* s = editState(window);
      return s != nullptr ? MAKELPARAM(WORD(selectionStart(*s)), WORD(selectionEnd(*s))) : 0;
    }
    case EM_SETSEL:
      setSelection(window, lParam);
      return 0;
    case EM_REPLACESEL:
      replaceSelection(window, lParam);
      return 0;
    case EM_LIMITTEXT:
      if (EditState* s = editState(window)) {
        s->limit = wParam == 0 ? EditText::kCapacity
                               : std::min<std::size_t>(wParam, EditText::kCapacity);
      }
      return 0;
    case EM_SETPASSWORDCHAR:
      if (EditState* s = editState(window)) {
        s->passwordChar = char(wParam);
        show(window);
      }
      return 0;
    case WM_SETFONT:
      setControlWord(window, kFontWord, WORD(wParam));
      if (EditState* s = editState(window)) s->scroll = 0;
      if (LOWORD(DWORD(lParam)) != 0) show(window);
      return 0;
    case WM_GETFONT:
      return controlWord(window, kFontWord);
    case WM_DESTROY:
      endSelecting(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace user::controls
