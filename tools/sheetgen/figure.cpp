#include "tools/sheetgen/figure.h"

namespace sheetgen {

namespace {

// The far side of the body is in shadow, which also sets it back in depth.
constexpr float kFarShade = 0.56f;

Vec2 Forward(Vec2 up) { return Rotated(up, -90); }

Group Piece(Material material, float shade) {
  Group group;
  group.material = material;
  group.shade = shade;
  return group;
}

Mark Fold(Vec2 a, Vec2 b, float tone = 0.6f) {
  return Mark{Capsule(a, b, 0.5f, 0.45f), Material::Suit, tone, true};
}

// A crease inside a bent joint, along the bisector of its two bones.
void AddJointFold(Group& group, Vec2 joint, Vec2 toRoot, Vec2 toEnd, float flexion) {
  if (flexion < 25) return;
  const Vec2 inward = Normalised(Normalised(toRoot) + Normalised(toEnd));
  const Vec2 across = Perp(inward);
  group.marks.push_back(Fold(joint + inward * 1.2f + across * 0.8f, joint + inward * 4.0f));
}

Mark Shading(Shape shape, float tone) { return Mark{shape, Material::Skin, tone, true}; }

// A fist: the back of the hand running on from the wrist, the curled fingers ahead of it with
// the lines between them, the knuckles catching the light, and the thumb folded along its
// side (or raised).
Group HandPiece(const Chain& arm, Hand hand, float shade) {
  Group g = Piece(Material::Skin, shade);
  const Vec2 w = arm.end;
  const Vec2 dir = arm.endDir;
  const Vec2 up = Perp(dir);
  g.shapes.push_back(Capsule(w + dir * 2.0f, w + dir * 4.0f, 4.0f, 4.2f));
  g.shapes.push_back(Capsule(w + dir * 6.0f + up * 2.3f, w + dir * 6.0f - up * 2.3f, 3.1f, 3.1f));
  // The knuckle row catches the light; notches at the front part the curled fingers.
  g.marks.push_back(
      Shading(Capsule(w + dir * 5.0f + up * 3.2f, w + dir * 5.0f - up * 3.2f, 0.9f, 0.9f), 1.25f));
  for (const float across : {-1.6f, 1.6f}) {
    g.marks.push_back(Shading(
        Capsule(w + dir * 6.4f + up * across, w + dir * 9.6f + up * across, 0.7f, 0.7f), 0.35f));
  }
  if (hand == Hand::Thumb) {
    g.shapes.push_back(Capsule(w + dir * 3.0f + up * 2.6f, w + dir * 3.2f + up * 7.6f, 1.7f, 1.4f));
  } else {
    g.marks.push_back(Shading(
        Capsule(w + dir * 2.2f - up * 2.0f, w + dir * 6.4f - up * 2.9f, 0.45f, 0.4f), 0.6f));
  }
  return g;
}

void AddArm(Drawing& d, const Chain& arm, Hand hand, float shade) {
  const Vec2 s = arm.root;
  const Vec2 e = arm.middle;
  const Vec2 w = arm.end;
  const Vec2 cuff = Lerp(e, w, 0.5f);
  const float flexion = ElbowFlexion(arm);

  Group skin = Piece(Material::Skin, shade);
  skin.shapes.push_back(Capsule(Lerp(e, w, 0.35f), w, 3.9f, 3.1f));
  Group sleeve = Piece(Material::Suit, shade);
  sleeve.shapes.push_back(Capsule(s, e, 6.0f, 4.7f));
  const Shape forearmSleeve = Capsule(e, cuff, 4.7f, 5.0f);
  if (flexion > 70) {
    // A tightly bent forearm lies over the upper arm and keeps its own outline.
    Group fore = Piece(Material::Suit, shade);
    fore.shapes.push_back(forearmSleeve);
    d.groups.push_back(sleeve);
    d.groups.push_back(skin);
    d.groups.push_back(fore);
  } else {
    sleeve.shapes.push_back(forearmSleeve);
    AddJointFold(sleeve, e, s - e, w - e, flexion);
    d.groups.push_back(skin);
    d.groups.push_back(sleeve);
  }
  d.groups.push_back(HandPiece(arm, hand, shade));
}

// How much darker than its lit colour a soft seam is drawn.
constexpr float kSoftSeam = 0.55f;

void AddLeg(Drawing& d, const Chain& leg, float shade, float seam = 0) {
  const Vec2 h = leg.root;
  const Vec2 k = leg.middle;
  const Vec2 a = leg.end;
  const Vec2 f = leg.endDir;
  const Vec2 up = Perp(f);
  const float flexion = KneeFlexion(leg);

  Group foot = Piece(Material::Skin, shade);
  foot.shapes.push_back(Capsule(a - f * 2.6f - up * 1.6f, a + f * 8.6f - up * 2.5f, 3.0f, 2.0f));
  foot.shapes.push_back(Capsule(a + up * 1.5f, a - up * 1.2f, 2.6f, 2.9f));
  d.groups.push_back(foot);

  const Vec2 hem = a + (k - a) * 0.1f;
  const Shape thigh = Capsule(h, k, 7.6f, 5.8f);
  const Shape shin = Capsule(k, hem, 5.8f, 5.4f);
  if (flexion > 75) {
    // Folded tight, the thigh lies over the calf with its own outline.
    Group lower = Piece(Material::Suit, shade);
    lower.shapes.push_back(shin);
    lower.seam = seam;
    Group upper = Piece(Material::Suit, shade);
    upper.shapes.push_back(thigh);
    upper.seam = seam;
    d.groups.push_back(lower);
    d.groups.push_back(upper);
    return;
  }
  Group trousers = Piece(Material::Suit, shade);
  trousers.seam = seam;
  trousers.shapes.push_back(thigh);
  trousers.shapes.push_back(shin);
  AddJointFold(trousers, k, h - k, a - k, flexion);
  d.groups.push_back(trousers);
}

int AddTorso(Drawing& d, const Skeleton& s) {
  const Vec2 lowF = Forward(s.lowDir);
  const Vec2 chestF = Forward(s.chestDir);
  Group g = Piece(Material::Suit, 1.0f);
  g.shapes.push_back(Ellipse(s.pelvis - s.lowDir * 1.0f, lowF, 10.6f, 8.6f));
  g.shapes.push_back(Capsule(s.pelvis + s.lowDir * 1.0f, s.waist + chestF * 0.5f, 9.6f, 9.6f));
  // The chest widens to the shoulders and stands out a little in front.
  g.shapes.push_back(
      Capsule(s.waist + chestF * 1.0f, s.neck - s.chestDir * 8.6f + chestF * 1.6f, 10.0f, 11.8f));
  // The jacket's open neck and the edge of its front panel.
  g.marks.push_back(Mark{Capsule(s.neck + chestF * 3.8f + s.chestDir * 0.5f,
                                 s.neck + chestF * 6.0f - s.chestDir * 6.5f, 2.4f, 0.5f),
                         Material::Skin, 0.8f, true});
  g.marks.push_back(
      Fold(s.neck + chestF * 2.6f + s.chestDir * 1.0f, s.waist + chestF * 7.2f, 0.55f));
  d.groups.push_back(g);
  return int(d.groups.size()) - 1;
}

void AddNeck(Drawing& d, const Skeleton& s) {
  Group g = Piece(Material::Skin, 0.85f);
  g.shapes.push_back(
      Capsule(s.neck - s.chestDir * 2.5f, s.headCentre - s.headDir * 3.5f, 3.8f, 3.4f));
  d.groups.push_back(g);
}

// The head is drawn a little large, as sprites need for the face to read.
constexpr float kHeadScale = 1.12f;

// The head's centre and its own axes, scaled: up from chin to crown, forward to the face.
struct HeadFrame {
  Vec2 c;
  Vec2 u;
  Vec2 f;
};

HeadFrame HeadOf(const Skeleton& s) {
  return {s.headCentre, s.headDir * kHeadScale, Forward(s.headDir) * kHeadScale};
}

// The world direction that loose cloth streams toward, in the body's frame before pitch.
Vec2 TrailDirection(const Pose& pose) { return Direction(pose.trail + pose.pitch); }

// A strip of loose cloth from `root` along `dir`, in two lengths with a kink between them, so
// that it reads as cloth and not as a stick.
void AddStreamer(Group& g, Vec2 root, Vec2 dir, float length, float r0, float r1, float kink) {
  const Vec2 bend = root + dir * (length * 0.55f);
  const Vec2 tip = bend + Rotated(dir, kink) * (length * 0.45f);
  const float mid = (r0 + r1) / 2;
  g.shapes.push_back(Capsule(root, bend, r0, mid));
  g.shapes.push_back(Capsule(bend, tip, mid, r1));
}

void AddHead(Drawing& d, const Skeleton& s) {
  const HeadFrame h = HeadOf(s);
  const Vec2 c = h.c;
  const Vec2 u = h.u;
  const Vec2 f = h.f;
  constexpr float k = kHeadScale;

  Group head = Piece(Material::Skin, 1.0f);
  head.shapes.push_back(Ellipse(c + u * 0.8f - f * 0.3f, f, 7.6f * k, 7.9f * k));
  head.shapes.push_back(
      Capsule(c - u * 1.0f + f * 0.5f, c - u * 5.2f + f * 3.6f, 6.0f * k, 3.0f * k));
  head.shapes.push_back(
      Capsule(c + f * 6.4f + u * 0.6f, c + f * 8.2f - u * 0.6f, 1.5f * k, 1.1f * k));
  // The eye: its white, the dark iris toward the front, and a heavy brow over it.
  head.marks.push_back(
      Mark{Ellipse(c + f * 3.9f + u * 1.1f, u, 1.35f * k, 1.4f * k), Material::Skin, 1.0f, false});
  head.marks.push_back(
      Mark{Ellipse(c + f * 5.0f + u * 1.0f, u, 1.3f * k, 0.8f * k), Material::Hair, 0.0f, false});
  head.marks.push_back(
      Mark{Capsule(c + f * 2.8f + u * 3.4f, c + f * 6.4f + u * 2.8f, 0.6f * k, 0.55f * k),
           Material::Hair, 0.05f, false});
  head.marks.push_back(
      Mark{Capsule(c + f * 5.0f - u * 4.0f, c + f * 6.6f - u * 3.7f, 0.5f * k, 0.5f * k),
           Material::Skin, 0.5f, true});
  d.groups.push_back(head);

  Group hair = Piece(Material::Hair, 1.0f);
  hair.shapes.push_back(Ellipse(c + u * 4.2f - f * 3.6f, f, 7.0f * k, 5.6f * k));
  hair.shapes.push_back(
      Capsule(c + u * 2.0f - f * 5.0f, c + u * 0.2f - f * 11.5f, 3.2f * k, 0.9f * k));
  hair.shapes.push_back(
      Capsule(c + u * 5.0f - f * 4.0f, c + u * 6.8f - f * 10.5f, 3.0f * k, 0.9f * k));
  hair.shapes.push_back(
      Capsule(c + u * 7.0f - f * 0.5f, c + u * 10.6f - f * 3.0f, 2.6f * k, 0.8f * k));
  hair.shapes.push_back(
      Capsule(c + u * 7.6f + f * 1.0f, c + u * 6.6f + f * 6.4f, 2.4f * k, 0.9f * k));
  hair.shapes.push_back(
      Capsule(c + u * 2.5f + f * 0.2f, c - u * 1.2f + f * 0.8f, 1.6f * k, 0.8f * k));
  d.groups.push_back(hair);

  Group ear = Piece(Material::Skin, 0.9f);
  ear.shapes.push_back(Ellipse(c - f * 1.6f - u * 0.6f, u, 2.5f * k, 1.8f * k));
  d.groups.push_back(ear);
}

void AddSash(Drawing& d, const Skeleton& s, const Pose& pose, int torso) {
  const Vec2 lowF = Forward(s.lowDir);
  Group band = Piece(Material::Sash, 1.0f);
  band.clipTo = torso;
  band.shapes.push_back(Capsule(s.pelvis + s.lowDir * 5.6f - lowF * 16.0f,
                                s.pelvis + s.lowDir * 4.6f + lowF * 16.0f, 3.1f, 3.1f));
  d.groups.push_back(band);

  const Vec2 knot = s.pelvis + s.lowDir * 5.0f + lowF * 2.0f;
  const Vec2 hang = TrailDirection(pose);
  Group ends = Piece(Material::Sash, 1.0f);
  ends.shapes.push_back(Ellipse(knot, lowF, 3.3f, 2.7f));
  AddStreamer(ends, knot, hang, 15.0f, 2.5f, 1.6f, 8);
  AddStreamer(ends, knot, Rotated(hang, -14), 12.0f, 2.3f, 1.5f, -8);
  d.groups.push_back(ends);
}

Vec2 Centre(const Box& box) { return {(box.left + box.right) / 2, (box.top + box.bottom) / 2}; }

}  // namespace

Drawing DrawBody(const Skeleton& s, const Pose& pose) {
  Drawing d;
  auto nearArm = [&] { AddArm(d, s.nearArm, pose.nearHand, 1.0f); };
  auto farArm = [&] { AddArm(d, s.farArm, pose.farHand, kFarShade); };
  // Tucked into a ball, the folded legs are one mass of cloth: their seams stay soft.
  const float seam = pose.layering == Layering::Tuck ? kSoftSeam : 0.0f;
  auto nearLeg = [&] { AddLeg(d, s.nearLeg, 1.0f, seam); };
  auto farLeg = [&] { AddLeg(d, s.farLeg, kFarShade, seam); };
  auto torso = [&] {
    AddNeck(d, s);
    return AddTorso(d, s);
  };
  switch (pose.layering) {
    case Layering::Standard: {
      farArm();
      farLeg();
      const int t = torso();
      nearLeg();
      AddSash(d, s, pose, t);
      AddHead(d, s);
      nearArm();
      break;
    }
    case Layering::Tuck: {
      farArm();
      farLeg();
      const int t = torso();
      AddSash(d, s, pose, t);
      AddHead(d, s);
      nearLeg();
      nearArm();
      break;
    }
    case Layering::ArmsFront: {
      farLeg();
      const int t = torso();
      nearLeg();
      AddSash(d, s, pose, t);
      AddHead(d, s);
      farArm();
      nearArm();
      break;
    }
  }
  return d;
}

Drawing DrawPose(const Pose& pose) {
  const Skeleton skeleton = Solve(pose);
  Drawing d = DrawBody(skeleton, pose);
  const Vec2 pivot = pose.placement == Placement::Stand ? skeleton.pelvis : Centre(Bounds(d));
  d = Turned(d, pivot, -pose.pitch);
  const Box box = Bounds(d);  // y up: box.top is the lowest point
  Vec2 shift;
  switch (pose.placement) {
    case Placement::Stand:
      shift = {pose.at.x - pivot.x, -box.top - kGroundSink};
      break;
    case Placement::GroundCentred:
      shift = {pose.at.x - (box.left + box.right) / 2, -box.top - kGroundSink};
      break;
    case Placement::Air:
      shift = pose.at - Centre(box);
      break;
  }
  return Mapped(d, shift, 1.0f, false, false);
}

}  // namespace sheetgen
