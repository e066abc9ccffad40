// The system palette of the palette screen and the realisation of logical palettes into it.
// It models one screen for the whole process; there is no palette animation.
#include "platform/gdi/system_palette.h"

#include <limits>

namespace {

// Keeps 256 colours with an in-use flag each and maps colours to indices, by exact match or by the
// smallest squared RGB distance. reset puts the static colours at both ends and leaves the middle
// unclaimed; realize then claims middle entries in rising order. set keeps the PALETTEENTRY and
// its packed copy in step, but the flags are left to its callers. Everyone who calls
// systemPalette() shares one instance, so a realisation affects all later lookups.
constexpr std::array<PALETTEENTRY, SystemPalette::kStaticCount> kStaticColors = {{
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
    {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
    {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
    {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
    {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
}};

// No root is taken because only the order matters. The largest result is 3 × 255² = 195075, well
// within int.
int distance(std::uint32_t a, std::uint32_t b) {
  int dr = int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF);
  int dg = int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF);
  int db = int(a & 0xFF) - int(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

}  // namespace

std::uint32_t xrgbOf(PALETTEENTRY color) {
  return (std::uint32_t(color.peRed) << 16) | (std::uint32_t(color.peGreen) << 8) |
         color.peBlue;
}

std::span<const PALETTEENTRY, SystemPalette::kStaticCount> staticColors() {
  return kStaticColors;
}

// Positions from 10 on jump over the free range: position 12 gives 246 + 12 - 10 = 248.
int staticColorSystemIndex(int position) {
  return position < SystemPalette::kFirstFree
             ? position
             : SystemPalette::kEndFree + position - SystemPalette::kFirstFree;
}

SystemPalette::SystemPalette() { reset(); }

void SystemPalette::reset() {
  for (int index = 0; index < kSize; ++index) {
    set(index, PALETTEENTRY{0, 0, 0, 0});
    inUse_[std::size_t(index)] = false;
  }
  for (int position = 0; position < kStaticCount; ++position) {
    int index = staticColorSystemIndex(position);
    set(index, kStaticColors[std::size_t(position)]);
    inUse_[std::size_t(index)] = true;
  }
}

void SystemPalette::set(int index, PALETTEENTRY color) {
  color.peFlags = 0;
  entries_[std::size_t(index)] = color;
  xrgb_[std::size_t(index)] = xrgbOf(color);
}

std::uint8_t SystemPalette::nearest(std::uint32_t xrgb) const {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int index = 0; index < kSize; ++index) {
    // A freed entry still holds its old colour, but a later realisation may overwrite it, so it
    // must not be matched.
    if (!inUse_[std::size_t(index)]) continue;
    int d = distance(xrgb_[std::size_t(index)], xrgb);
    if (d < bestDistance) {
      best = index;
      bestDistance = d;
    }
  }
  return std::uint8_t(best);
}

std::uint8_t SystemPalette::nearestStatic(std::uint32_t xrgb) const {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int position = 0; position < kStaticCount; ++position) {
    int d = distance(xrgbOf(kStaticColors[std::size_t(position)]), xrgb);
    if (d < bestDistance) {
      best = position;
      bestDistance = d;
    }
  }
  // The search ran over positions, so the winner still has to become a system index: white, at
  // position 19, gives 255.
  return std::uint8_t(staticColorSystemIndex(best));
}

int SystemPalette::realize(std::span<const PALETTEENTRY> colors, bool foreground,
                           std::vector<std::uint8_t>& systemIndex) {
  if (foreground) {
    // Only the flags are cleared. The colours stay, so realising the same foreground palette twice
    // in a row claims the same entries and returns 0 the second time.
    for (int index = kFirstFree; index < kEndFree; ++index) inUse_[std::size_t(index)] = false;
  }
  int changed = 0;
  // Nothing is freed inside the loop, so this only has to move up and the search never restarts.
  int nextFree = kFirstFree;
  systemIndex.assign(colors.size(), 0);
  for (std::size_t i = 0; i < colors.size(); ++i) {
    std::uint32_t wanted = xrgbOf(colors[i]);
    int match = -1;
    // Entries claimed earlier in this call are searched too, so a colour that occurs twice takes
    // one entry.
    for (int index = 0; index < kSize && match < 0; ++index) {
      if (inUse_[std::size_t(index)] && xrgb_[std::size_t(index)] == wanted) match = index;
    }
    if (match < 0) {
      while (nextFree < kEndFree && inUse_[std::size_t(nextFree)]) ++nextFree;
      if (nextFree < kEndFree) {
        match = nextFree;
        // An entry that is given the colour it already had did not change on the screen.
        if (xrgb_[std::size_t(match)] != wanted) ++changed;
        set(match, colors[i]);
        inUse_[std::size_t(match)] = true;
      }
    }
    // With the free range used up, the colour shares the closest entry. There is always one, since
    // the static entries stay in use.
    if (match < 0) match = nearest(wanted);
    systemIndex[i] = std::uint8_t(match);
  }
  return changed;
}

SystemPalette& systemPalette() {
  static SystemPalette palette;
  return palette;
}
