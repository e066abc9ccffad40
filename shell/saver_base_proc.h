// The saver window's base procedure: input that asks to end the saver (a key, a button, a
// real mouse movement, a deactivation) goes through the password gate, and the window hides
// the pointer, refuses deactivation and system closing, keeps the input method off while it
// runs, and ends the message loop when it is destroyed.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct SaverInputState {
  std::int16_t pointRecorded = 0;   // 1 once recordedPoint holds the first cursor position
  POINT recordedPoint;              // screen pixels, from GetCursorPos
  std::int16_t endCheckActive = 0;  // 1 while the gate runs, and after it allowed the end
  BOOL imeWasEnabled = 0;           // the input method's state before the saver switched it off

  friend bool operator==(const SaverInputState&, const SaverInputState&) = default;
};

extern SaverInputState gSaverInput;

// A mouse movement must add up to more than this many pixels (x and y together) from the
// first recorded point before it ends the saver.
constexpr std::int16_t kMouseJitter = 3;

LRESULT SaverBaseProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Asks the password gate, once at a time, whether the saver may end, and closes the window
// when it may; returns the triggering message's default result (0 when a gate already runs).
LRESULT RequestSaverEnd(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
