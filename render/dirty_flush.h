// Copying the frame's dirty rectangles from the back buffer to the saver window.
#pragma once

#include "platform/types.h"

// Copies every entry in use, in order, and frees the list.
void FlushDirtyList(HDC windowDc);
