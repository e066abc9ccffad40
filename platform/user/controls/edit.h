// The "EDIT" class inside USER: the state each single-line edit keeps in USER's table of
// edits (by window handle; looked up afresh after every call that can reach the program),
// its window procedure, and its layout and painting.
#pragma once

#include <span>
#include <vector>

#include "platform/user/controls/edit_text.h"
#include "platform/user/user.h"

namespace user::controls {

constexpr int kEditExtraBytes = 2;  // the font

struct EditState {
  EditText text;
  std::size_t anchor = 0;  // the selection runs from the anchor to the caret
  std::size_t caret = 0;
  std::size_t limit = EditText::kCapacity;
  char passwordChar = 0;  // shown instead of each character when not 0
  int scroll = 0;         // pixels of the text scrolled out at the left
  bool focused = false;
  bool selecting = false;  // the left button went down in it and holds the capture
  unsigned char pendingLead = 0;  // the first byte of a double-byte character being typed
};

EditState* editState(HWND edit);

LRESULT editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Where each character boundary lies, in pixels from the text's start: x[i] for the i-th
// boundary, whose byte offset is offsets[i] (the last is the text's end).
struct EditLayout {
  std::vector<std::size_t> offsets;
  std::vector<int> x;
  int textHeight = 0;
  int visibleWidth = 0;
  int xFor(std::size_t offset) const;
  // The boundary nearest to a point `pixel` from the text's start.
  std::size_t offsetAt(int pixel) const;
};

// The text's inset from the field's left and right: 2 pixels at 96 dpi, grown with the logical
// resolution.
int editMargin();
// Where the line's top lies in a field `height` pixels tall: one pixel below its top at 96 dpi
// (grown with the logical resolution), at the top itself when the field is too short for that.
int editTop(int height, int textHeight);

EditLayout layoutEdit(HWND edit, const EditState& state);
// Scrolls so that the caret stays inside the field.
void keepCaretVisible(HWND edit, EditState& state);
void paintEdit(HWND edit, HDC dc, const EditState& state);

// For tests: every byte of an edit's buffer; empty for a window that is no edit.
std::span<const char> editBufferOf(HWND edit);

}  // namespace user::controls
