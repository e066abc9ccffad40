// What the controls share of the platform's look: the face, shadow and highlight colours,
// the text colours, and the small drawing steps (solid rectangles, lines, the font a control
// was given). Each control's own shapes are drawn in its own file.
#pragma once

#include "platform/user/user.h"

namespace user::controls {

constexpr COLORREF kFaceColor = RGB(192, 192, 192);
constexpr COLORREF kShadowColor = RGB(128, 128, 128);
constexpr COLORREF kHighlightColor = RGB(255, 255, 255);
constexpr COLORREF kFrameColor = RGB(0, 0, 0);
constexpr COLORREF kTextColor = RGB(0, 0, 0);
constexpr COLORREF kGrayTextColor = RGB(128, 128, 128);
constexpr COLORREF kFieldColor = RGB(255, 255, 255);
constexpr COLORREF kSelectionColor = RGB(0, 0, 128);
constexpr COLORREF kSelectedTextColor = RGB(255, 255, 255);

void fillSolid(HDC dc, const RECT& rect, COLORREF color);
// A line one pixel thick from (x, y), `length` pixels along x or down along y.
void horizontalLine(HDC dc, int x, int y, int length, COLORREF color);
void verticalLine(HDC dc, int x, int y, int length, COLORREF color);

// The font a control was given with WM_SETFONT (kept in its first extra word), selected into
// the DC; a null font leaves the DC's own. Returns what to select back.
HFONT selectControlFont(HDC dc, HWND control);

// The extra words every control keeps: the font first, then the control's own.
constexpr int kFontWord = 0;
WORD controlWord(HWND control, int offset);
void setControlWord(HWND control, int offset, WORD value);

// Paints the control now when it is shown: the invalid area is drawn before the caller goes on.
void repaintNow(HWND control);

// WM_SETFONT, WM_GETFONT and WM_SETTEXT as the button and the static answer them: the font kept
// in the control's font word, a new font or text painted at once.
LRESULT fontOrTextMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

RECT clientRectOf(HWND control);
bool enabled(HWND control);

// WM_COMMAND to the control's parent with the control's id and a notification code.
void notifyParent(HWND control, WORD code);

}  // namespace user::controls
