// The platform's stock exclamation and stop pictures, drawn from shapes: each pixel averages
// 4 × 4 samples of the shape's colours, and the mask keeps the pixels the shape covers at
// least half. Other stock pictures (question, information, application) are left out.
#include <algorithm>
#include <cmath>

#include "platform/gdi/icon_image.h"

namespace gdi {

namespace {

constexpr int kSamples = 4;

struct Point {
  double x;
  double y;
};

// Distance from p to the segment a–b.
double segmentDistance(Point p, Point a, Point b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Signed distance to the inside of a triangle with corners in clockwise screen order:
// positive inside.
double insideTriangle(Point p, Point a, Point b, Point c) {
  auto edge = [&](Point from, Point to) {
    double dx = to.x - from.x, dy = to.y - from.y;
    return ((p.x - from.x) * dy - (p.y - from.y) * dx) / std::hypot(dx, dy) * -1.0;
  };
  return std::min({edge(a, b), edge(b, c), edge(c, a)});
}

// The colour of the shape at a point, or -1 outside it.
using Shape = std::int64_t (*)(Point);

std::int64_t exclamation(Point p) {
  double inside = insideTriangle(p, Point{16, 1.5}, Point{31, 29.5}, Point{1, 29.5});
  if (inside < 0) return -1;
  if (inside < 1.4) return 0x000000;
  bool bar = segmentDistance(p, Point{16, 10}, Point{16, 19.5}) < 2.0 && p.y < 21.5;
  bool dot = std::hypot(p.x - 16, p.y - 24.5) < 2.1;
  return bar || dot ? 0x000000 : 0xFFFF00;
}

std::int64_t stop(Point p) {
  double radius = std::hypot(p.x - 16, p.y - 16);
  if (radius > 15) return -1;
  if (radius > 13.8) return 0x800000;
  bool cross = segmentDistance(p, Point{10.5, 10.5}, Point{21.5, 21.5}) < 2.1 ||
               segmentDistance(p, Point{21.5, 10.5}, Point{10.5, 21.5}) < 2.1;
  return cross ? 0xFFFFFF : 0xFF0000;
}

IconImage render(Shape shape) {
  IconImage image;
  for (int y = 0; y < kIconSide; ++y) {
    for (int x = 0; x < kIconSide; ++x) {
      int covered = 0;
      int sum[3] = {};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          std::int64_t color =
              shape(Point{x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples});
          if (color < 0) continue;
          ++covered;
          for (int channel = 0; channel < 3; ++channel) {
            sum[channel] += int((color >> (8 * channel)) & 0xFF);
          }
        }
      }
      std::size_t i = std::size_t(y) * kIconSide + std::size_t(x);
      if (2 * covered < kSamples * kSamples) {
        image.mask[i] = 1;
        continue;
      }
      std::uint32_t color = 0;
      for (int channel = 0; channel < 3; ++channel) {
        color |= std::uint32_t((sum[channel] + covered / 2) / covered) << (8 * channel);
      }
      image.color[i] = color;
    }
  }
  return image;
}

}  // namespace

IconImage stockIconImage(StockIcon icon) {
  return render(icon == StockIcon::kExclamation ? exclamation : stop);
}

}  // namespace gdi
