// Typed text as it reaches the controls: one character the host gave in UTF-8, in the layer's
// code page (932). A double-byte character comes out as its lead and trail bytes, which the
// focus window receives as two WM_CHAR messages.
#pragma once

#include <string>

namespace user {

// The character's one or two bytes in code page 932; empty when that code page cannot hold
// it, when it is a control character, or when the text is not exactly one character.
std::string typedCharacterInCodePage(const char* utf8);

}  // namespace user
