/*
 * Places both actors at the sides of the play area, then runs an actor's frame: remember, behave,
 * draw, and respawn once outside. PlaceActors seeds the generator before it draws the first
 * routines, so it has to come before any update. A respawn only rewrites state; the new routine
 * starts its sequence on the actor's next update.
 */
#include "core/scene.h"

#include "core/behaviour.h"
#include "core/random.h"

std::array<Actor, 2> gActors;

namespace {

// Sums and differences of the play area's edges are 16-bit, as the rectangle is.
constexpr std::int16_t Add16(int a, int b) { return std::int16_t(a + b); }

void PlaceAtStart(Actor& actor, std::int16_t x, std::int16_t y, std::uint8_t facing) {
  actor.phase = 0;
  actor.subState = 0;
  actor.routine = std::uint8_t(NextRandom() % 3);
  actor.drawnStep = nullptr;
  actor.x = FixedFromInt(x);
  actor.y = FixedFromInt(y);
  actor.facing = facing;
}

}  // namespace

void PlaceActors(SceneSeam& seam) {
  const PlayArea area = seam.playArea();
  SeedRandom(seam.seedTime());
  // Half the height, rounded down to an even number: 1080 and 1082 both give 540.
  const std::int16_t startY = std::int16_t(std::int16_t(Add16(area.bottom, -area.top) / 4) * 2);
  PlaceAtStart(gActors[0], Add16(area.right, kEdgeMargin), startY, 0);
  PlaceAtStart(gActors[1], Add16(area.left, -kEdgeMargin), startY, 1);
}

void UpdateActor(SceneSeam& seam, Actor& actor) {
  actor.prevX = actor.x;
  actor.prevY = actor.y;
  actor.prevFacing = actor.facing;
  BehaviourStep(actor, seam);
  seam.drawActor(actor);
  const PlayArea area = seam.playArea();
  if (IsOutside(actor, area)) RespawnActor(actor, area);
}

bool IsOutside(const Actor& actor, const PlayArea& area) {
  const std::int16_t x = PixelOf(actor.x);
  const std::int16_t y = PixelOf(actor.y);
  // An actor exactly on the margin still counts as inside, so those placed there are not respawned
  // at once.
  return x < Add16(area.left, -kEdgeMargin) || x > Add16(area.right, kEdgeMargin) ||
         y < Add16(area.top, -kEdgeMargin) || y > Add16(area.bottom, kEdgeMargin);
}

void RespawnActor(Actor& actor, const PlayArea& area) {
  actor.phase = 0;
  actor.subState = 0;
  actor.routine = std::uint8_t(actor.routine + 1);
  if (actor.routine > 2) actor.routine = 0;
  if (actor.routine == DropInAndPose) {
    // On the top edge, at the left side of one of sixteen columns.
    actor.facing = std::uint8_t(NextRandom() & 1);
    // A width of 1920 gives columns of 120, so x runs from 0 to 1800.
    const std::int16_t column = std::int16_t(Add16(area.right, -area.left) / 16);
    actor.x = FixedFromInt(std::int16_t((NextRandom() & 15) * column));
    actor.y = FixedFromInt(area.top);
  } else {
    // At one of the rows, entering from the edge the actor faces away from.
    const std::int16_t rows = Add16(Add16(area.bottom, -area.top) / 64, 2);
    // The added 2 keeps the divisor above zero even for an area under 64 pixels high. A height of
    // 1080 gives 18 rows, with y from 0 to 1088.
    actor.y = FixedFromInt(std::int16_t((NextRandom() % rows) * 64));
    if ((NextRandom() & 1) == 1) {
      actor.facing = 0;
      actor.x = FixedFromInt(Add16(area.right, kEdgeMargin));
    } else {
      actor.facing = 1;
      actor.x = FixedFromInt(Add16(area.left, -kEdgeMargin));
    }
  }
}

void ResetScene() {
  gActors = {};
  gRandom = {};
}
