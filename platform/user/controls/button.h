// The "BUTTON" class inside USER: its window procedure, what it keeps in its extra words,
// and the painting of each kind. Radio buttons and three-state boxes are not built.
#pragma once

#include "platform/user/controls/control_look.h"

namespace user::controls {

// Extra words after the font: the check state, then the flags below.
constexpr int kCheckWord = 2;
constexpr int kFlagsWord = 4;
constexpr int kButtonExtraBytes = 6;

constexpr WORD kPushedFlag = 0x0001;     // drawn pressed (BM_SETSTATE, mouse or Space down)
constexpr WORD kFocusedFlag = 0x0002;
constexpr WORD kMouseDownFlag = 0x0004;  // the left button went down on it and holds the capture
constexpr WORD kSpaceDownFlag = 0x0008;

// BM_GETSTATE's answer.
constexpr LRESULT kStateCheckMask = 0x0003;
constexpr LRESULT kStateHighlight = 0x0004;
constexpr LRESULT kStateFocus = 0x0008;

constexpr DWORD kButtonTypeMask = 0x0F;

DWORD buttonType(HWND button);
bool isPushButton(DWORD type);
bool isCheckBox(DWORD type);

LRESULT buttonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void paintButton(HWND button, HDC dc);

}  // namespace user::controls
