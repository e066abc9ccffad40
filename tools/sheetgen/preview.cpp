#include "tools/sheetgen/preview.h"

#include <algorithm>
#include <climits>

#include "core/anim_step.h"
#include "tools/sheetgen/playback.h"
#include "tools/sheetgen/png.h"
#include "tools/sheetgen/sheet.h"

namespace sheetgen {

namespace {

// The saver's frame clock runs one update every 16 ms.
constexpr int kUpdateMs = 16;
// World pixels left free on each side, so the zoom applies to it as well.
constexpr int kMargin = 12;
constexpr int kZoom = 2;
constexpr int kTilesPerRow = 6;
// Upper limits: longer playbacks are thinned out by a whole step between the updates drawn.
constexpr int kMaxTiles = 18;
constexpr int kOnionLayers = 8;

constexpr Rgb8 kBackground{54, 54, 60};
constexpr Rgb8 kGround{90, 170, 96};
constexpr Rgb8 kStartGround{70, 110, 76};
constexpr Rgb8 kLabel{200, 200, 210};

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// Where the frame's box lands in the world, with the hot spot at the placed position. Mirroring
// turns the box about that position: with width 40, hotX 10 and x 100 it spans 90 to 130 as stored
// and 70 to 110 mirrored. The drawing and the bounds both rely on this, so they cannot disagree.
Rect Destination(const PlacedStep& placed) {
  const SpriteFrame& f = *kAnimSteps[std::size_t(placed.step)].frame;
  const int x = placed.facing == 0 ? placed.x - f.hotX : placed.x + f.hotX - f.width;
  return {x, placed.y - f.hotY, f.width, f.height};
}

void Put(RgbImage& image, int x, int y, Rgb8 c) { image.set(x, y, c.r, c.g, c.b); }

// Takes x and y in unzoomed pixels and fills the kZoom square for them, whereas Put addresses
// output pixels directly.
void Block(RgbImage& image, int x, int y, Rgb8 c) {
  for (int zy = 0; zy < kZoom; ++zy) {
    for (int zx = 0; zx < kZoom; ++zx) Put(image, x * kZoom + zx, y * kZoom + zy, c);
  }
}

// The frame of an update drawn at its destination, as stored or mirrored, black left out;
// `fade` blends it toward the background.
void DrawPlaced(RgbImage& image, const SheetArt& art, const PlacedStep& placed, int ox, int oy,
                float fade = 0) {
  const SpriteFrame& f = *kAnimSteps[std::size_t(placed.step)].frame;
  const Rect dst = Destination(placed);
  for (int j = 0; j < f.height; ++j) {
    for (int i = 0; i < f.width; ++i) {
      // Mirrored, the columns are read from the right: i = 0 takes the frame's last column.
      const int sx = placed.facing == 0 ? f.srcX + i : f.srcX + f.width - 1 - i;
      const std::uint8_t index = art.sheet.at(sx, f.srcY + j);
      if (index == kTransparentIndex || index == kSecondBlackIndex) continue;
      const Rgb8 c = art.palette.colours[index];
      // A fade of 0 leaves the colour unchanged and 1 gives the background.
      auto mix = [fade](std::uint8_t from, std::uint8_t to) {
        return std::uint8_t(float(from) + (float(to) - float(from)) * fade);
      };
      Block(image, dst.x + i - ox, dst.y + j - oy,
            {mix(c.r, kBackground.r), mix(c.g, kBackground.g), mix(c.b, kBackground.b)});
    }
  }
}

// A ground line under row `y`, with ticks every 16 world pixels so that sliding shows.
void GroundLine(RgbImage& image, int y, int fromX, int toX, int worldLeft, Rgb8 colour) {
  for (int x = fromX; x < toX; ++x) {
    // The row below `y`, because the hot spot's own row is the last one above the ground.
    Block(image, x, y + 1, colour);
    // Adding worldLeft ties the ticks to the world rather than to the picture. The mask also finds
    // multiples of 16 left of the world's origin, where a remainder test for other phases would
    // need care with signs.
    if (((x + worldLeft) & 15) == 0) {
      Block(image, x, y + 2, colour);
      Block(image, x, y + 3, colour);
    }
  }
}

// The heights the fighter stands at: where it starts, and every height it stays at for a
// stand's worth of updates (the top of a jump is held for a few updates only). A move need
// not land where it took off, so one line at the end would leave earlier landings floating.
constexpr int kStandingUpdates = 8;

std::vector<int> StandingHeights(const Playback& playback) {
  std::vector<int> heights{playback.updates.front().y};
  int held = 0;
  for (std::size_t u = 1; u < playback.updates.size(); ++u) {
    const int y = playback.updates[u].y;
    held = y == playback.updates[u - 1].y ? held + 1 : 0;
    if (held + 1 == kStandingUpdates && std::find(heights.begin(), heights.end(), y) == heights.end()) {
      heights.push_back(y);
    }
  }
  return heights;
}

// A ground line under each standing height, `worldTop` and `worldLeft` being the world
// position of the image's corner; the height the playback ends on is the brighter line.
void Grounds(RgbImage& image, const Playback& playback, int worldTop, int width, int worldLeft) {
  const int endY = playback.updates.back().y;
  for (const int y : StandingHeights(playback)) {
    GroundLine(image, y - worldTop, 0, width, worldLeft, y == endY ? kGround : kStartGround);
  }
}

// Three-by-five digits for the update numbers of the filmstrip, each dot a square of `scale`.
constexpr std::uint16_t kDigits[10] = {0x7B6F, 0x2492, 0x73E7, 0x73CF, 0x5BC9,
                                       0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};

void Number(RgbImage& image, int value, int x, int y, int scale) {
  const std::string text = std::to_string(value);
  for (std::size_t k = 0; k < text.size(); ++k) {
    const std::uint16_t bits = kDigits[text[k] - '0'];
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < 3; ++col) {
        if (!(bits & (1 << (14 - row * 3 - col)))) continue;
        const int left = x + (int(k) * 4 + col) * scale;
        const int top = y + row * scale;
        for (int dy = 0; dy < scale; ++dy) {
          for (int dx = 0; dx < scale; ++dx) Put(image, left + dx, top + dy, kLabel);
        }
      }
    }
  }
}

// The dot size that makes the digits about one part in eighty of an image's height, at
// least the zoom of the figures, so that they read when the picture is viewed whole.
int NumberScale(int imageHeight) { return std::max(kZoom, (imageHeight + 399) / 400); }

// The union of all destination boxes plus the margin. One fixed rectangle for the whole playback
// keeps the view still while the figure moves through it.
Rect WorldBounds(const Playback& playback) {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const PlacedStep& placed : playback.updates) {
    const Rect r = Destination(placed);
    left = std::min(left, r.x);
    top = std::min(top, r.y);
    right = std::max(right, r.x + r.w);
    bottom = std::max(bottom, r.y + r.h);
  }
  return {left - kMargin, top - kMargin, right - left + 2 * kMargin, bottom - top + 2 * kMargin};
}

std::vector<RgbImage> Animation(const Playback& playback, const SheetArt& art) {
  const Rect world = WorldBounds(playback);
  std::vector<RgbImage> frames;
  for (const PlacedStep& placed : playback.updates) {
    RgbImage image(world.w * kZoom, world.h * kZoom, kBackground.r, kBackground.g, kBackground.b);
    Grounds(image, playback, world.y, world.w, world.x);
    DrawPlaced(image, art, placed, world.x, world.y);
    frames.push_back(std::move(image));
  }
  return frames;
}

// Every Nth update side by side, each tile following the actor across, on one background.
RgbImage Filmstrip(const Playback& playback, const SheetArt& art) {
  const Rect world = WorldBounds(playback);
  // The reach of the frames around the actor's position, over the whole playback.
  int before = 0;
  int after = 0;
  for (const PlacedStep& placed : playback.updates) {
    const Rect r = Destination(placed);
    before = std::max(before, placed.x - r.x);
    after = std::max(after, r.x + r.w - placed.x);
  }
  const int count = int(playback.updates.size());
  const int every = std::max(1, (count + kMaxTiles - 1) / kMaxTiles);
  const int tiles = (count + every - 1) / every;
  const int tileW = before + after + 2 * kMargin;
  const int rows = (tiles + kTilesPerRow - 1) / kTilesPerRow;
  const int columns = std::min(tiles, kTilesPerRow);
  RgbImage out(columns * tileW * kZoom, rows * world.h * kZoom, kBackground.r, kBackground.g,
               kBackground.b);
  const int numberScale = NumberScale(out.height);
  for (int t = 0; t < tiles; ++t) {
    const int u = std::min(t * every, count - 1);
    const PlacedStep& placed = playback.updates[std::size_t(u)];
    RgbImage tile(tileW * kZoom, world.h * kZoom, kBackground.r, kBackground.g, kBackground.b);
    const int left = placed.x - before - kMargin;
    Grounds(tile, playback, world.y, tileW, left);
    DrawPlaced(tile, art, placed, left, world.y);
    Number(tile, u + 1, 2 * numberScale, 2 * numberScale, numberScale);
    const int ox = (t % kTilesPerRow) * tileW * kZoom;
    const int oy = (t / kTilesPerRow) * world.h * kZoom;
    for (int y = 0; y < tile.height; ++y) {
      for (int x = 0; x < tile.width; ++x) {
        const std::size_t i = (std::size_t(y) * std::size_t(tile.width) + std::size_t(x)) * 3;
        out.set(ox + x, oy + y, tile.rgb[i], tile.rgb[i + 1], tile.rgb[i + 2]);
      }
    }
    for (int y = 0; y < tile.height; ++y) Put(out, ox, oy + y, kStartGround);
  }
  return out;
}

// Every Nth update in place over one world picture, older ones faded, so that a jump in the
// figure's position from one update to the next stands out.
RgbImage OnionSkin(const Playback& playback, const SheetArt& art) {
  const Rect world = WorldBounds(playback);
  const int count = int(playback.updates.size());
  const int every = std::max(1, (count + kOnionLayers - 1) / kOnionLayers);
  RgbImage image(world.w * kZoom, world.h * kZoom, kBackground.r, kBackground.g, kBackground.b);
  Grounds(image, playback, world.y, world.w, world.x);
  for (int u = 0; u < count; u += every) {
    const float age = float(count - 1 - u) / float(std::max(1, count - 1));
    DrawPlaced(image, art, playback.updates[std::size_t(u)], world.x, world.y, 0.75f * age);
  }
  return image;
}

}  // namespace

bool WritePreviews(const std::string& dir) {
  const SheetArt art = RenderSheet();
  bool ok = true;
  for (const Playback& playback : AllPlaybacks()) {
    // The write stands before `&& ok` here and below, so a failure does not stop the remaining
    // pictures from being written, yet still makes the result false.
    ok = WriteFile(dir + "/" + playback.name + ".png",
                   EncodeApng(Animation(playback, art), kUpdateMs)) &&
         ok;
    ok = WriteFile(dir + "/" + playback.name + "-strip.png", EncodePng(Filmstrip(playback, art))) &&
         ok;
    ok = WriteFile(dir + "/" + playback.name + "-onion.png", EncodePng(OnionSkin(playback, art))) &&
         ok;
  }
  return ok;
}

}  // namespace sheetgen
