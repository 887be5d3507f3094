/*
 * Moves the free fish of a hole one tick at a time and keeps the fish list consistent when fish
 * go. MoveFreeFish is the per-tick step. An approaching fish steps towards the active rig's lure
 * and, once close, passes to the fishAtLure hook. Idle and looking fish wander, may turn towards
 * the lure, leap or start leaving, and a leaving fish that passes x = 100 is replaced through
 * CreateFish and NoticeLure. All movement goes through MoveFish, and RemoveFish and ReleaseHole
 * drop fish while keeping the rig and bite indices that point into the list.
 */
#include <algorithm>
#include <cmath>

#include "game/fishing/hole_fish.h"
#include "game/fishing/hole_grid.h"

namespace b3 {

namespace {

constexpr int kFishAlarmSound = 46;
constexpr int kSplashSound = 43;

// No range check here, so callers must pass a valid fish index.
Fish& FishAt(FishingContext& context, int i) { return context.visit.fish[static_cast<size_t>(i)]; }

const Hole& HoleOf(const FishingContext& context) {
  return context.world.holes[static_cast<size_t>(context.visit.hole)];
}

// Checks every rig of the session, not only the active one, so a fish on any rig counts as hooked.
bool IsHooked(const FishingContext& context, int i) {
  for (const Rig& rig : context.session.rigs)
    if (rig.hookedFish == i) return true;
  return false;
}

}  // namespace

// Clamps the target to the 0–100 plane and a non-negative depth. It then accepts only a move into
// a different cell whose depth is not negative. A target inside the fish's own cell leaves the
// fish exactly where it was, depth included.
void MoveFish(FishingContext& context, int i, float x, float y, float depth) {
  Fish& fish = FishAt(context, i);
  const Hole& hole = HoleOf(context);
  x = std::clamp(x, 0.0f, 100.0f);
  y = std::clamp(y, 0.0f, 100.0f);
  depth = std::max(depth, 0.0f);
  const int ox = CellOf(fish.x), oy = CellOf(fish.y);
  const int nx = CellOf(x), ny = CellOf(y);
  if (nx == ox && ny == oy) return;
  const float newDepth = CellDepth(hole, nx, ny);
  if (newDepth < 0.0f) return;
  // A fish goes where the depth and the bottom suit it, and sometimes anyway.
  const BaseSpecies& g = SpeciesOfSlot(context.catalogue, context.world, fish.species);
  const auto ok = [&](int cx, int cy) { return DepthSuits(g, CellDepth(hole, cx, cy)) ? 47 : 0; };
  const auto aff = [&](int cx, int cy) {
    return int{g.terrainPreference[static_cast<size_t>(
        CellFirstKind(context.world, context.catalogue.standardTerrain, hole, cx, cy))]};
  };
  // Liking starts at 50 and rises by the terrain preference gained and the depth bonus gained. For
  // example, a cell whose terrain is liked 30 more, with both depths suiting, gives 80, so the
  // move happens when Frand × 100 is below 80.
  const int liking = 50 + aff(nx, ny) - aff(ox, oy) + ok(nx, ny) - ok(ox, oy);
  if (!(context.Frand() * 100.0f < static_cast<float>(liking))) return;
  fish.x = x;
  fish.y = y;
  // Fish depth is held to at most twelve times the new cell's depth, the same scale the lure depth
  // is put on before comparing.
  fish.depth = std::min(depth, newDepth * 12.0f);
}

// On success the fish is marked looking and tied to the active rig; on every failure it becomes
// idle.
bool NoticeLure(FishingContext& context, int i) {
  Fish& fish = FishAt(context, i);
  const int bait = context.ActiveRig().bait;
  if (bait < 0 || bait >= kBaitLureCount) {
    fish.state = fish_state::kIdle;
    return false;
  }
  // The slot is masked to its low five bits, and a base species beyond the reaction table gets a
  // default reaction.
  const int g = context.world.species[static_cast<size_t>(fish.species & 31)].baseSpecies;
  const ItemReaction reaction =
      g < kBaseSpeciesCount
          ? context.catalogue.reactions->item[static_cast<size_t>(g)][static_cast<size_t>(bait)]
          : ItemReaction{};
  if (fish.length < reaction.minLength) {
    fish.state = fish_state::kIdle;
    return false;
  }
  // The hour is truncated and clamped so the hourly tables are indexed 0 to 23.
  const size_t h = static_cast<size_t>(std::clamp(static_cast<int>(context.TimeOfDayNow()), 0, 23));
  const BaseSpecies& species = SpeciesOfSlot(context.catalogue, context.world, fish.species);
  // For example, an hourly effect of 100, an hourly activity of 100 and an attraction of 1 give p
  // = 1.
  const float p =
      static_cast<float>(context.catalogue.tackle.baitLure[static_cast<size_t>(bait)].hourlyEffect[h]) *
      static_cast<float>(species.hourlyActivity[h]) * reaction.attraction * 0.0001f;
  if (context.Frand() < p) {
    fish.state = fish_state::kLooking;
    fish.rigIndex = context.session.activeRig;
    return true;
  }
  fish.state = fish_state::kIdle;
  return false;
}

// Returns true only when the fish left and its slot was refilled with a new fish. Hooked fish are
// skipped, because the fight code moves them.
bool MoveFreeFish(FishingContext& context, int i) {
  if (IsHooked(context, i)) return false;
  const Rig& lure = context.ActiveRig();
  const float lureDepth = lure.lureDepth * 12.0f;
  const BaseSpecies& g = SpeciesOfSlot(context.catalogue, context.world, FishAt(context, i).species);

  if (FishAt(context, i).state == fish_state::kApproaching) {
    Fish& fish = FishAt(context, i);
    if (lure.bait < 0) fish.state = fish_state::kIdle;
    // One tick in twenty on average, the fish goes back to looking. Otherwise it closes in until
    // it is under 10 across and under 47 in depth from the scaled lure depth.
    if (context.Frand() < 0.05f) {
      fish.state = fish_state::kLooking;
    } else if (std::fabs(fish.x - lure.lureX) + std::fabs(fish.y - lure.lureY) >= 10.0f ||
               std::fabs(fish.depth - lureDepth) >= 47.0f) {
      // Swims towards the lure.
      float dx = 0.0f, dy = 0.0f, dd = 0.0f;
      // Each axis takes a random step of up to 10 towards the lure. Depth only changes outside a
      // band from twelve below to twelve above the scaled lure depth.
      if (fish.x > lure.lureX)
        dx = -10.0f * context.Frand();
      else if (fish.x < lure.lureX)
        dx = 10.0f * context.Frand();
      if (fish.y > lure.lureY)
        dy = -10.0f * context.Frand();
      else if (fish.y < lure.lureY)
        dy = 10.0f * context.Frand();
      if (fish.depth > (lure.lureDepth + 1.0f) * 12.0f)
        dd = -21.0f * context.Frand();
      else if (fish.depth < lureDepth - 12.0f)
        dd = 21.0f * context.Frand();
      MoveFish(context, i, fish.x + dx, fish.y + dy, fish.depth + dd);
    } else if (context.hooks.fishAtLure) {
      context.hooks.fishAtLure(i);
    }
  }

  // Read again so that the state left by the hook chooses the branch below; a fish the hook made
  // idle also wanders this tick.
  Fish& fish = FishAt(context, i);
  if (fish.state == fish_state::kIdle || fish.state == fish_state::kLooking) {
    // A random wander of up to 11 each way and 8 in depth, which MoveFish may still refuse.
    if (context.Frand() < 0.1f) {
      const float x = fish.x + 22.0f * context.Frand() - 11.0f;
      const float y = fish.y + 22.0f * context.Frand() - 11.0f;
      const float d = fish.depth + 16.0f * context.Frand() - 8.0f;
      MoveFish(context, i, x, y, d);
    }
    // In this closeness test, depth counts a tenth as much as the horizontal distance.
    if (fish.state == fish_state::kLooking && std::fabs(fish.x - lure.lureX) +
                                                      std::fabs(fish.y - lure.lureY) +
                                                      0.1f * std::fabs(fish.depth - lureDepth) <
                                                  47.0f)
      fish.state = fish_state::kApproaching;
    if (fish.state != fish_state::kApproaching) {
      // Leaping adds the leap flag to the state instead of replacing it, so landing can take it
      // off again. The chance of leaving grows with the hole's activity.
      if (context.Frand() * 47.0f < g.leapFactor) {
        fish.speed = 1.0f;
        fish.state += fish_state::kLeap;
      } else if (context.Frand() < HoleOf(context).activity / 3600.0f) {
        fish.state = fish_state::kLeaving;
      }
    }
    return false;
  }
  if (fish.state == fish_state::kLeaving) {
    // Leaving fish drift towards larger x by up to 14 per tick.
    fish.x += 14.0f * context.Frand();
    if (fish.x <= 100.0f) return false;
    // Gone over the edge: another fish swims in.
    fish.state = fish_state::kIdle;
    // The slot is reused: CreateFish builds a new fish in place, and NoticeLure may make it look
    // at the lure at once.
    CreateFish(context, i);
    NoticeLure(context, i);
    if (context.character.inventory[kFishAlarmDepthFinderItem] > 0 && context.preferences.fishAlarm)
      context.PlaySound(kFishAlarmSound);
    return true;
  }
  if (fish_state::IsLeaping(fish.state)) {
    // A leap rises by a tenth of the speed each tick. With speed 1 and speedGain 1, the fish rises
    // 0.1 and its speed becomes 1.5, growing each tick up to maxSpeed.
    fish.depth -= fish.speed * 0.1f;
    // On passing the surface the flag is removed and the fish is put just below it. The speed is
    // raised again after this reset, so the next tick starts above 1.
    if (fish.depth < 0.0f) {
      fish.state -= fish_state::kLeap;
      fish.speed = 1.0f;
      context.PlaySound(kSplashSound);
      fish.depth = 1.0f;
    }
    fish.speed = std::min(fish.speed + g.speedGain * 0.5f, g.maxSpeed);
  }
  return false;
}

// Removes by moving the last fish into slot i, so order is not kept and index last becomes i.
void RemoveFish(FishingContext& context, int i) {
  auto& fish = context.visit.fish;
  if (i < 0 || i >= static_cast<int>(fish.size())) return;
  const int last = static_cast<int>(fish.size()) - 1;
  fish[static_cast<size_t>(i)] = fish.back();
  fish.pop_back();
  // Whatever pointed at the last fish follows it to its new slot.
  const auto follow = [&](int32_t& ref) {
    if (ref == i) ref = -1;
    if (ref == last) ref = i;
  };
  for (Rig& rig : context.session.rigs) follow(rig.hookedFish);
  int32_t biting = context.visit.bitingFish;
  follow(biting);
  context.visit.bitingFish = biting;
  // The hole's fish counter drops by one, never below zero, and an out-of-range counter index is
  // ignored.
  const size_t counter = static_cast<size_t>(context.visit.counterIndex);
  if (counter < context.character.holeFish.size() && context.character.holeFish[counter] > 0)
    --context.character.holeFish[counter];
}

// Empties the list and the bite index; the rigs' hookedFish values are not touched here.
void ReleaseHole(HoleVisit& visit) {
  visit.fish.clear();
  visit.bitingFish = -1;
}

}  // namespace b3
