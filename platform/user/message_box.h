// What USER keeps of each message box while it is up: its text, icon and buttons and where
// they were placed. The box's dialog, layout and painting are message_box.cpp's.
#pragma once

#include <string>
#include <vector>

#include "platform/user/user.h"

namespace user {

struct MessageBoxButton {
  WORD id;
  const char* label;
};

struct OpenMessageBox {
  HWND dialog;
  std::string text;
  HICON icon;
  std::vector<MessageBoxButton> buttons;
  RECT iconPlace;
  RECT textPlace;
};

}  // namespace user
