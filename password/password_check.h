// The comparison of an encoded typed password with the one stored in control.ini, shared by
// the password prompt and the change-password dialog.
#pragma once

#include "platform/types.h"

// True when the encoded text equals the stored password, letter case aside. The stored entry
// is read at every call; one longer than a password field can hold is damaged and matches
// nothing. The stored text lives only in this call and is cleared before it returns.
bool MatchesStoredPassword(LPCSTR encoded);

// True when the shared section holds a password that is not empty.
bool PasswordIsStored();
