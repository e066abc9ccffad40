// The F1 key in the program's dialogs: a message-filter hook that turns the key into the
// registered help message, posted to the dialog, and swallows the key.
#pragma once

#include "platform/types.h"

LRESULT HELPMESSAGEFILTERHOOKFUNCTION(INT code, WPARAM wParam, LPARAM lParam);
