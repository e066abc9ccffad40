// The platform's profile calls: GetPrivateProfileInt, GetPrivateProfileString (also its
// key-list form) and WritePrivateProfileString (also its key and section deletions). The
// section-list form with a null section is left out: nothing asks for it.
#pragma once

#include "platform/types.h"

// The key's leading decimal digits, after blanks and an optional minus sign, wrapped to 16
// bits: "12abc" gives 12, "abc" and an empty value give 0, "-1" gives 65535, "70000" gives
// 4464. The default only when the section or key is missing or the file cannot be read.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);

// Copies the key's value, trimmed of blanks, or the default when it is missing, cut to
// size - 1 bytes, and returns the bytes copied. With a null key, copies the section's keys
// instead, each NUL-terminated, with one more NUL after the last; when they do not fit, the
// list is cut, ends with two NULs and the result is size - 2.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                            LPCSTR fileName);

// Sets the key's value; a null value deletes the key, a null key the whole section. FALSE
// when the file could not be written, or for a section or key that a file line cannot hold.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
