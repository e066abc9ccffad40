// The platform's virtual-key codes that the host's key tables give, by the platform's names.
// Letters and digits are their upper-case ASCII codes and need no name. The layer's USER keeps
// the program-facing declarations; the host sits below it and names only what it maps.
#pragma once

#include "platform/types.h"

namespace host::vk {

constexpr WORD kBack = 0x08;
constexpr WORD kTab = 0x09;
constexpr WORD kClear = 0x0C;
constexpr WORD kReturn = 0x0D;
constexpr WORD kShift = 0x10;
constexpr WORD kControl = 0x11;
constexpr WORD kMenu = 0x12;  // Alt
constexpr WORD kPause = 0x13;
constexpr WORD kCapital = 0x14;
constexpr WORD kEscape = 0x1B;
constexpr WORD kSpace = 0x20;
constexpr WORD kPrior = 0x21;
constexpr WORD kNext = 0x22;
constexpr WORD kEnd = 0x23;
constexpr WORD kHome = 0x24;
constexpr WORD kLeft = 0x25;
constexpr WORD kUp = 0x26;
constexpr WORD kRight = 0x27;
constexpr WORD kDown = 0x28;
constexpr WORD kSnapshot = 0x2C;
constexpr WORD kInsert = 0x2D;
constexpr WORD kDelete = 0x2E;
constexpr WORD kNumpad0 = 0x60;
constexpr WORD kMultiply = 0x6A;
constexpr WORD kAdd = 0x6B;
constexpr WORD kSeparator = 0x6C;
constexpr WORD kSubtract = 0x6D;
constexpr WORD kDecimal = 0x6E;
constexpr WORD kDivide = 0x6F;
constexpr WORD kF1 = 0x70;  // F1..F24 follow one another
constexpr WORD kNumLock = 0x90;
constexpr WORD kScroll = 0x91;
// The US keyboard's punctuation keys.
constexpr WORD kOemSemicolon = 0xBA;
constexpr WORD kOemPlus = 0xBB;
constexpr WORD kOemComma = 0xBC;
constexpr WORD kOemMinus = 0xBD;
constexpr WORD kOemPeriod = 0xBE;
constexpr WORD kOemSlash = 0xBF;
constexpr WORD kOemBackquote = 0xC0;
constexpr WORD kOemOpenBracket = 0xDB;
constexpr WORD kOemBackslash = 0xDC;
constexpr WORD kOemCloseBracket = 0xDD;
constexpr WORD kOemQuote = 0xDE;
// A key the platform has no code for: still a key press, so that it ends the saver.
constexpr WORD kOther = 0xFF;

}  // namespace host::vk
