// The stored form of the screen-saver password: upper-cased, then scrambled in place byte by
// byte with no key. A stored password is never decoded; typed text is encoded and compared.
#pragma once

#include <cstdint>

// True for the byte values that a scramble step may produce.
bool IsStorableByte(std::uint8_t byte);

// The byte exclusive-or the low 8 bits of value when that is storable, else the byte as it was.
std::uint8_t ScrambleStep(std::uint8_t byte, int value);

// A forward pass and, for two bytes or more, a backward pass over the NUL-terminated text.
void ScramblePassword(char* text);

// Upper-cases the text with the platform's rules, then scrambles it.
void EncodePassword(char* text);
