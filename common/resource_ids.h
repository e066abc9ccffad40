// The numbers and names by which the program finds its own resources.
#pragma once

#include "platform/types.h"

constexpr WORD kSpriteSheetResource = 111;
constexpr WORD kIconGroup = 100;
constexpr char kSoundResourceType[] = "WAVE";
