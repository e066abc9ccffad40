// The "STATIC" class inside USER: its window procedure. Its extra words are the font and,
// for SS_ICON, the icon it shows.
#pragma once

#include "platform/user/user.h"

namespace user::controls {

constexpr int kIconWord = 2;
constexpr int kStaticExtraBytes = 4;

LRESULT staticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace user::controls
