// The mouse buttons as X and SDL both number them: 1 left, 2 middle, 3 right. What comes
// after (X's wheel steps, SDL's extra buttons) has no message on the platform.
#pragma once

#include <optional>

#include "platform/host/host.h"

namespace host {

constexpr std::optional<MouseButton> buttonOfNumber(unsigned number) {
  switch (number) {
    case 1: return MouseButton::kLeft;
    case 2: return MouseButton::kMiddle;
    case 3: return MouseButton::kRight;
    default: return std::nullopt;
  }
}

}  // namespace host
