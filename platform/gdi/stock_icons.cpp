// The platform's stock exclamation and stop pictures, drawn from shapes in the sixteen colours
// of that time: every pixel takes the colour of the shape at its centre, with no smoothing,
// and the mask keeps the pixels the shape covers. Other stock pictures are left out.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gdi/icon_image.h"

namespace gdi {

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr double kCentre = 16.0;

// The colour of the shape at pixel (x, y), whose centre is (x + 0.5, y + 0.5); -1 outside it.
using Shape = std::int64_t (*)(int x, int y);

std::int64_t exclamation(int x, int y) {
  const double radius = std::hypot(x + 0.5 - kCentre, y + 0.5 - kCentre);
  if (radius > 15) return -1;
  if (radius > 14) return kBlack;
  const bool bar = x >= 14 && x < 18 && y >= 6 && y < 20;
  const bool dot = x >= 14 && x < 18 && y >= 22 && y < 26;
  return bar || dot ? kBlack : kYellow;
}

// "STOP" in letters five pixels wide and seven high, a column apart.
constexpr int kLetterWidth = 5;
constexpr int kLetterHeight = 7;
constexpr std::array<std::array<const char*, kLetterHeight>, 4> kStopLetters{{
    {".####", "#....", "#....", ".###.", "....#", "....#", "####."},
    {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},
    {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."},
}};
constexpr int kStopLeft = 5;
constexpr int kStopTop = 13;

bool inStopLetters(int x, int y) {
  const int column = x - kStopLeft, row = y - kStopTop;
  if (column < 0 || row < 0 || row >= kLetterHeight) return false;
  const int letter = column / (kLetterWidth + 1), within = column % (kLetterWidth + 1);
  if (letter >= int(kStopLetters.size()) || within == kLetterWidth) return false;
  return kStopLetters[std::size_t(letter)][std::size_t(row)][within] == '#';
}

// How far out a point lies on a regular octagon with sides facing the axes: its apothem.
double octagonApothem(double dx, double dy) {
  return std::max({std::abs(dx), std::abs(dy), (std::abs(dx) + std::abs(dy)) / std::sqrt(2.0)});
}

std::int64_t stop(int x, int y) {
  const double apothem = octagonApothem(x + 0.5 - kCentre, y + 0.5 - kCentre);
  if (apothem > 15) return -1;
  if (apothem > 14) return kBlack;
  if (apothem > 13) return kWhite;
  return inStopLetters(x, y) ? kWhite : kRed;
}

IconImage render(Shape shape) {
  IconImage image;
  for (int y = 0; y < kIconSide; ++y) {
    for (int x = 0; x < kIconSide; ++x) {
      const std::size_t i = std::size_t(y) * kIconSide + std::size_t(x);
      const std::int64_t color = shape(x, y);
      if (color < 0) {
        image.mask[i] = 1;
      } else {
        image.color[i] = std::uint32_t(color);
      }
    }
  }
  return image;
}

}  // namespace

IconImage stockIconImage(StockIcon icon) {
  return render(icon == StockIcon::kExclamation ? exclamation : stop);
}

}  // namespace gdi
