// How a single-line edit looks and where its characters lie: a white field, the text in its
// font two pixels in from the left and one down from the top (at 96 dpi: the line sits at the
// top, as a label beside it does, however tall the box), scrolled so the caret
// stays in view; a password edit shows one mask character per character, double-byte ones
// included; the selection white on navy while the edit has the focus, and the caret a bar one
// pixel wide at 96 dpi that does not blink. Disabled, the text is grey. The border of WS_BORDER
// is the non-client area's, drawn by non_client.cpp.
#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/gdi/display.h"
#include "platform/user/controls/control_look.h"
#include "platform/user/controls/edit.h"
#include "platform/user/user_state.h"

namespace user::controls {
namespace {

// The text as drawn: the mask for a password edit (one byte per character), else itself.
std::string_view shownText(const EditState& state, const EditLayout& layout, std::string& masked) {
  if (state.passwordChar == 0) return state.text.view();
  masked.assign(layout.offsets.size() - 1, state.passwordChar);
  return masked;
}

// Where boundary `index` starts in the shown text.
std::size_t shownOffset(const EditState& state, const EditLayout& layout, std::size_t index) {
  return state.passwordChar != 0 ? index : layout.offsets[index];
}

std::size_t indexOf(const EditLayout& layout, std::size_t offset) {
  auto it = std::lower_bound(layout.offsets.begin(), layout.offsets.end(), offset);
  return std::size_t(it - layout.offsets.begin());
}

}  // namespace

int EditLayout::xFor(std::size_t offset) const {
  const std::size_t index = std::min(indexOf(*this, offset), x.size() - 1);
  return x[index];
}

std::size_t EditLayout::offsetAt(int pixel) const {
  for (std::size_t i = 0; i + 1 < x.size(); ++i) {
    if (pixel < (x[i] + x[i + 1] + 1) / 2) return offsets[i];
  }
  return offsets.back();
}

int editMargin() { return scaledToDpi(2); }

int editTop(int height, int textHeight) {
  const int gap = scaledToDpi(1);
  return height >= textHeight + 2 * gap ? gap : 0;
}

EditLayout layoutEdit(HWND edit, const EditState& state) {
  EditLayout layout;
  HDC dc = CreateCompatibleDC(nullptr);
  const HFONT font(controlWord(edit, kFontWord));
  HFONT previous;
  if (dc && font) previous = SelectObject(dc, font);
  TEXTMETRIC metrics{};
  if (dc) GetTextMetrics(dc, &metrics);
  layout.textHeight = metrics.tmHeight;
  const int maskWidth =
      state.passwordChar != 0 && dc ? LOWORD(GetTextExtent(dc, &state.passwordChar, 1)) : 0;
  const std::string_view text = state.text.view();
  // Each character's width is measured once per layout: the text repeats its characters.
  std::unordered_map<std::uint16_t, int> widths;
  layout.offsets.push_back(0);
  layout.x.push_back(0);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = state.text.next(at);
    int width = maskWidth;
    if (state.passwordChar == 0 && dc) {
      std::uint16_t code = static_cast<unsigned char>(text[at]);
      if (end - at == 2) code = std::uint16_t(code << 8 | static_cast<unsigned char>(text[at + 1]));
      auto [known, added] = widths.try_emplace(code, 0);
      if (added) known->second = LOWORD(GetTextExtent(dc, text.data() + at, int(end - at)));
      width = known->second;
    }
    layout.offsets.push_back(end);
    layout.x.push_back(layout.x.back() + width);
    at = end;
  }
  if (dc) {
    if (previous) SelectObject(dc, previous);
    DeleteDC(dc);
  }
  layout.visibleWidth = std::max(1, clientRectOf(edit).right - 2 * editMargin());
  return layout;
}

void keepCaretVisible(HWND edit, EditState& state) {
  const EditLayout layout = layoutEdit(edit, state);
  const int caret = layout.xFor(state.caret);
  const int visible = layout.visibleWidth;
  if (caret < state.scroll) state.scroll = caret;
  if (caret >= state.scroll + visible) state.scroll = caret - visible + 1;
  // Text taken away at the end pulls what is left back into view.
  const int total = layout.x.back();
  if (total - state.scroll < visible - 1) state.scroll = total - visible + 1;
  state.scroll = std::max(0, state.scroll);
}

void paintEdit(HWND edit, HDC dc, const EditState& state) {
  const RECT client = clientRectOf(edit);
  fillSolid(dc, client, kFieldColor);
  const EditLayout layout = layoutEdit(edit, state);
  const HFONT previous = selectControlFont(dc, edit);
  const int top = editTop(client.bottom, layout.textHeight);
  const int margin = editMargin();
  const int origin = margin - state.scroll;
  IntersectClipRect(dc, margin, 0, client.right - margin, client.bottom);

  std::string masked;
  const std::string_view shown = shownText(state, layout, masked);
  // Only the characters in view are drawn: a long text costs no more than a short one.
  const auto begin = std::upper_bound(layout.x.begin(), layout.x.end(), state.scroll);
  const std::size_t firstShown = std::size_t(begin - layout.x.begin()) - 1;
  const auto end = std::lower_bound(begin, layout.x.end(), state.scroll + layout.visibleWidth);
  const std::size_t lastShown = std::min(std::size_t(end - layout.x.begin()), layout.x.size() - 1);
  const auto drawRange = [&](std::size_t first, std::size_t last) {
    first = std::max(first, firstShown);
    last = std::min(last, lastShown);
    if (first >= last) return;
    const std::size_t start = shownOffset(state, layout, first);
    TextOut(dc, origin + layout.x[first], top, shown.data() + start,
            int(shownOffset(state, layout, last) - start));
  };
  const bool isEnabled = enabled(edit);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, isEnabled ? kTextColor : kGrayTextColor);
  drawRange(0, layout.x.size() - 1);

  const Window* w = find(edit);
  const bool showSelection =
      isEnabled && (state.focused || (w != nullptr && (w->style & ES_NOHIDESEL) != 0));
  const std::size_t from = std::min(state.anchor, state.caret);
  const std::size_t to = std::max(state.anchor, state.caret);
  if (showSelection && from != to) {
    const std::size_t first = indexOf(layout, from), last = indexOf(layout, to);
    const int left = origin + layout.x[first], right = origin + layout.x[last];
    fillSolid(dc, RECT{std::int16_t(left), std::int16_t(top), std::int16_t(right),
                       std::int16_t(top + layout.textHeight)},
              kSelectionColor);
    SetTextColor(dc, kSelectedTextColor);
    drawRange(first, last);
  }
  if (state.focused && isEnabled) {
    const int caret = origin + layout.xFor(state.caret);
    fillSolid(dc, RECT{std::int16_t(caret), std::int16_t(top),
                       std::int16_t(caret + scaledToDpi(1)),
                       std::int16_t(top + layout.textHeight)},
              kTextColor);
  }
  if (previous) SelectObject(dc, previous);
}

}  // namespace user::controls
