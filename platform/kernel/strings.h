// The platform's string calls on NUL-terminated text in code page 932: lstrlen, lstrcpy and
// lstrcmpi. lstrcmpi folds ASCII letters only and orders by byte value, not by a language's
// collation; the program only asks whether two texts are the same.
#pragma once

#include <string_view>

#include "platform/types.h"

int lstrlen(LPCSTR text);
LPSTR lstrcpy(LPSTR destination, LPCSTR source);
int lstrcmpi(LPCSTR first, LPCSTR second);

namespace kernel {

// lstrcmpi on texts with lengths: a to z compare as A to Z, a double-byte character compares
// whole (its trail byte is never folded). Negative, zero or positive.
int compareIgnoringCase(std::string_view first, std::string_view second);

// Copies text into a buffer of capacity bytes, cut to capacity - 1 bytes so that no
// double-byte character is split, and terminates it. Returns the bytes copied.
int copyCut(std::string_view text, LPSTR buffer, int capacity);

}  // namespace kernel
