// The picture behind an icon handle of the program's module: its icon group resource's
// 32 × 32 image decoded into what DrawIcon draws. LoadIcon registers it with the GDI.
#pragma once

#include <optional>

#include "platform/gdi/icon_image.h"
#include "platform/kernel/module.h"

namespace user {

// Nothing when the group holds no 32 × 32 image of a depth read here (1, 4, 8, 24 or 32 bits
// without compression) or its bytes run short.
std::optional<gdi::IconImage> iconGroupPicture(HINSTANCE instance, HRSRC group);

}  // namespace user
