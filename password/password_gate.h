// The password gate that every request to end the running saver passes: with protection off
// it allows the end at once, with protection on only after the right password in the prompt.
#pragma once

#include "platform/types.h"

// 1 when the saver may end, 0 when it may not. The protection setting is read from
// control.ini at every call.
INT PasswordGate(HWND owner);
