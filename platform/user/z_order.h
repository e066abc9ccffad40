// Restacking a top-level window: to the top of its band (topmost windows stay above the
// others), with the windows it owns kept above it, as activating it by a click does. Placing a
// window behind another and the z-order of children are not here.
#pragma once

#include "platform/types.h"

namespace user {

void bringToTop(HWND window);

}  // namespace user
