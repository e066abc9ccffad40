#include "tools/sheetgen/raster.h"

#include <algorithm>
#include <cmath>

namespace sheetgen {

namespace {

// Upper left, toward the viewer, in pixel coordinates (y down).
constexpr Vec3 kLight{-0.52f, -0.66f, 0.54f};
constexpr float kAmbient = 0.3f;
// Ramp positions used by lit cloth and skin: the darkest shade stays clear of the outline.
constexpr float kShadeFloor = 0.14f;
// A thin back light along the silhouette's shadowed side, just inside the outline, so that
// the figure's edge still reads where the picture behind it is as dark as the outline.
constexpr float kRimWidth = 1.0f;
constexpr float kRimFacing = 0.25f;
constexpr float kRimLift = 0.3f;

struct Prepared {
  const Group* group;
  Box box;
};

struct Sample {
  bool hit = false;
  Rgb colour;
  Rgb outline;
};

float GroupDistance(const Group& group, Vec2 p, const Shape** nearest) {
  float best = 1e9f;
  for (const Shape& shape : group.shapes) {
    const float d = SignedDistance(shape, p);
    if (d < best) {
      best = d;
      if (nearest != nullptr) *nearest = &shape;
    }
  }
  return best;
}

// How far p lies inside the whole figure: the union of every group's silhouette.
float FigureDepth(const std::vector<Prepared>& groups, Vec2 p) {
  float depth = -1e9f;
  for (const Prepared& prepared : groups) {
    if (prepared.group->clipTo >= 0) continue;  // inside the group that clips it
    depth = std::max(depth, -GroupDistance(*prepared.group, p, nullptr));
  }
  return depth;
}

// True where a sample lies on the rim: just inside the figure's outline, on a surface that
// turns away from the light.
bool OnRim(const std::vector<Prepared>& groups, const Shape& shape, Vec2 p, float depth,
           float outlineWidth) {
  if (depth >= outlineWidth + kRimWidth) return false;
  const Vec3 n = SurfaceNormal(shape, p);
  const float away =
      -(n.x * kLight.x + n.y * kLight.y) / std::sqrt(kLight.x * kLight.x + kLight.y * kLight.y);
  if (away < kRimFacing) return false;
  return FigureDepth(groups, p) < outlineWidth + kRimWidth;
}

bool Inside(const Box& box, Vec2 p) {
  return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

float LitPosition(const Shape& shape, Vec2 p, float shade) {
  const Vec3 n = SurfaceNormal(shape, p);
  const float length = std::sqrt(kLight.x * kLight.x + kLight.y * kLight.y + kLight.z * kLight.z);
  const float lambert = std::max(0.0f, (n.x * kLight.x + n.y * kLight.y + n.z * kLight.z) / length);
  const float intensity = (kAmbient + (1.0f - kAmbient) * lambert) * shade;
  return kShadeFloor + (1.0f - kShadeFloor) * intensity;
}

// True where a group painted before the one at `above` covers p in the same material.
bool OverSameMaterial(std::vector<Prepared>::const_reverse_iterator above,
                      std::vector<Prepared>::const_reverse_iterator end, Vec2 p) {
  for (auto it = std::next(above); it != end; ++it) {
    if (it->group->material == above->group->material && Inside(it->box, p) &&
        GroupDistance(*it->group, p, nullptr) < 0) {
      return true;
    }
  }
  return false;
}

Sample Shade(const std::vector<Prepared>& groups, const Drawing& drawing, Vec2 p,
             float outlineWidth) {
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    if (!Inside(it->box, p)) continue;
    const Group& group = *it->group;
    const Shape* nearest = nullptr;
    float d = GroupDistance(group, p, &nearest);
    if (group.clipTo >= 0) {
      d = std::max(d, GroupDistance(drawing.groups[std::size_t(group.clipTo)], p, nullptr));
    }
    if (d >= 0) continue;
    Sample sample{true, OutlineColour(group.material), OutlineColour(group.material)};
    if (-d < outlineWidth) {
      if (group.seam > 0 && OverSameMaterial(it, groups.rend(), p)) {
        sample.colour = RampColour(group.material, LitPosition(*nearest, p, group.shade) * group.seam);
      }
      return sample;
    }
    float t = LitPosition(*nearest, p, group.shade);
    if (OnRim(groups, *nearest, p, -d, outlineWidth)) t += kRimLift;
    Material material = group.material;
    for (const Mark& mark : group.marks) {
      if (SignedDistance(mark.shape, p) < 0) {
        t = mark.relative ? t * mark.tone : mark.tone;
        material = mark.material;
      }
    }
    sample.colour = RampColour(material, t);
    return sample;
  }
  return {};
}

}  // namespace

Raster Rasterise(const Drawing& drawing, int width, int height, const RasterStyle& style) {
  Raster out;
  out.width = width;
  out.height = height;
  const std::size_t count = std::size_t(width) * std::size_t(height);
  out.colour.assign(count, Rgb{});
  out.outline.assign(count, Rgb{});
  out.coverage.assign(count, 0.0f);

  std::vector<Prepared> groups;
  for (const Group& group : drawing.groups) {
    if (group.shapes.empty()) continue;
    Box box = Bounds(group);
    box.left -= 1;
    box.top -= 1;
    box.right += 1;
    box.bottom += 1;
    groups.push_back({&group, box});
  }

  const int n = std::max(1, style.samples);
  const float step = 1.0f / float(n);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int hits = 0;
      Rgb colour, outline;
      for (int sy = 0; sy < n; ++sy) {
        for (int sx = 0; sx < n; ++sx) {
          const Vec2 p{float(x) + (float(sx) + 0.5f) * step, float(y) + (float(sy) + 0.5f) * step};
          const Sample s = Shade(groups, drawing, p, style.outlineWidth);
          if (!s.hit) continue;
          ++hits;
          colour = {colour.r + s.colour.r, colour.g + s.colour.g, colour.b + s.colour.b};
          outline = {outline.r + s.outline.r, outline.g + s.outline.g, outline.b + s.outline.b};
        }
      }
      if (hits == 0) continue;
      const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
      const float inv = 1.0f / float(hits);
      out.colour[i] = {colour.r * inv, colour.g * inv, colour.b * inv};
      out.outline[i] = {outline.r * inv, outline.g * inv, outline.b * inv};
      out.coverage[i] = float(hits) / float(n * n);
    }
  }
  return out;
}

}  // namespace sheetgen
