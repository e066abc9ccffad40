// Animated previews, filmstrips and onion skins of every playback, each frame placed at the
// actor's position as the saver's drawing places it.
#pragma once

#include <string>

namespace sheetgen {

// Per playback an animated PNG at the real frame timing, a filmstrip PNG and an onion skin.
bool WritePreviews(const std::string& dir);

}  // namespace sheetgen
