/*
 * Stocks a hole with fish and builds each new fish. StockHole first stores the hole's crowding and
 * per-species habitat penalties in the visit, then calls CreateFish for each slot. CreateFish
 * reads those two values, so they must be set first, and it is also called alone to refill one
 * slot. A new fish gets a species from the hole's weights and a length range narrowed by crowding
 * and penalty, with big fish likelier at night. Its weight follows the cube of its length, and it
 * is placed in a cell drawn by depth and terrain, at a point inside it and a depth its species
 * likes.
 */
#include "game/fishing/hole_fish.h"

#include <algorithm>
#include <cmath>

#include "game/fishing/hole_grid.h"

namespace b3 {

namespace {

constexpr int kFirstNonFish = 60;

const Hole& HoleOf(const FishingContext& context) {
  return context.world.holes[static_cast<size_t>(context.visit.hole)];
}

// Sum over the frames of a cell's terrain of `value(kind)` divided by the frame count
// (integer division, as the terrain weights are whole numbers).
template <typename Value>
int FrameShare(const TerrainType* type, Value value) {
  // Missing or frameless terrain counts 0. Each frame's value is divided before summing, so three
  // frames of 10 give 3 + 3 + 3 = 9, not 10.
  if (!type || type->frames.empty()) return 0;
  const int n = static_cast<int>(type->frames.size());
  int sum = 0;
  for (const Frame& frame : type->frames) sum += value(frame.kind) / n;
  return sum;
}

double Pounds(const BaseSpecies& species, double length) {
  // A damaged table without a divisor gives weightless fish rather than infinite ones.
  if (species.weightDivisor == 0.0f) return 0.0;
  // Weight grows with the cube of length, so doubling the length gives eight times the weight.
  return length * length * length / species.weightDivisor;
}

}  // namespace

// Out-of-range slots, and slots whose base species lies past the table, share one default species.
const BaseSpecies& SpeciesOfSlot(const Catalogue& catalogue, const World& world, int slot) {
  static const BaseSpecies kNone{};
  if (slot < 0 || slot >= static_cast<int>(World::kSpeciesCount)) return kNone;
  const int g = world.species[static_cast<size_t>(slot)].baseSpecies;
  return g < kBaseSpeciesCount ? catalogue.species[static_cast<size_t>(g)] : kNone;
}

float HoleCrowding(const Catalogue& catalogue, const World& world, const Hole& hole) {
  double total = 0.0;
  for (float w : hole.speciesWeights.weights) total += w;
  // No species weight at all means no crowding.
  if (total == 0.0) return 0.0f;
  double meanMax = 0.0;
  for (size_t k = 0; k < World::kSpeciesCount; ++k) {
    const WorldSpecies& entry = world.species[k];
    // Non-fish entries add nothing, though their weights still count in the total above.
    if (entry.baseSpecies >= kFirstNonFish) continue;
    const BaseSpecies& g = SpeciesOfSlot(catalogue, world, static_cast<int>(k));
    const float l3 = g.largeMaxLength;
    // A species' largest size is the slot's own max length when that is positive and under the
    // species' large max, otherwise the large max. It is scaled by the slot's size factor, and its
    // weight is averaged by the hole's species weights.
    const double m =
        (entry.maxLength > 0.0f && entry.maxLength < l3 ? entry.maxLength : l3) * entry.sizeFactor;
    meanMax += hole.speciesWeights.weights[k] / total * Pounds(g, m);
  }
  double volume = 0.0;
  for (int cx = 0; cx < kHoleCells; ++cx)
    for (int cy = 0; cy < kHoleCells; ++cy) {
      const float depth = CellDepth(hole, cx, cy);
      if (depth <= 0.0f) continue;
      // Cells without positive depth add no volume, and edge cells count double.
      const bool edge = cx == 0 || cy == 0 || cx == kHoleCells - 1 || cy == kHoleCells - 1;
      volume += edge ? 2.0 * depth : depth;
    }
  volume *= 4.0;
  // A ratio 10 × capacity × meanMax / volume of 10 gives 0.5 and one of 100 gives 1, while a ratio
  // of 1 or below clamps to 0. A zero volume with a positive numerator gives infinity and clamps
  // to 1, and 0/0 gives NaN, which becomes 0.
  const double crowding = 0.5 * std::log10(10.0 * hole.capacity * meanMax / volume);
  if (std::isnan(crowding)) return 0.0f;
  return static_cast<float>(std::clamp(crowding, 0.0, 1.0));
}

// For every base species, scores the hole cell by cell: +5 for a suitable depth and -1 otherwise,
// plus the frame share of its terrain preferences.
std::array<float, 64> HabitatPenalties(const Catalogue& catalogue, const World& world, const Hole& hole) {
  std::array<float, 64> penalty{};
  for (size_t g = 0; g < penalty.size(); ++g) {
    const BaseSpecies& species = catalogue.species[g];
    float score = 0.0f;
    for (int cx = 0; cx < kHoleCells; ++cx)
      for (int cy = 0; cy < kHoleCells; ++cy) {
        score += DepthSuits(species, CellDepth(hole, cx, cy)) ? 5.0f : -1.0f;
        score += static_cast<float>(
            FrameShare(CellTerrain(world, catalogue.standardTerrain, hole, cx, cy),
                       [&](uint8_t kind) { return int{species.terrainPreference[kind]}; }));
      }
    // A habitat value outside the species' preferred range, or a negative score, scales the score
    // by 1.15, which makes a negative score more negative.
    if (hole.habitatValue < species.preferredLow || hole.habitatValue > species.preferredHigh || score < 0.0f)
      score *= 1.15f;
    // A positive score gives no penalty. Otherwise the penalty is -0.0001 × score, with 1 as its
    // floor, so -20000 gives 2 and -100 gives 1.
    penalty[g] = score > 0.0f ? 0.0f : std::max(-0.0001f * score, 1.0f);
  }
  return penalty;
}

// n is clamped to 0 to kMaxFish. Crowding and penalties are stored before the fish are created
// because CreateFish reads them from the visit.
void StockHole(FishingContext& context, int hole, int n) {
  HoleVisit& visit = context.visit;
  const Hole& h = context.world.holes[static_cast<size_t>(hole)];
  visit.hole = hole;
  visit.counterIndex = HoleCounterIndex(context.world.holeBase, hole);
  visit.bitingFish = -1;
  visit.crowding = HoleCrowding(context.catalogue, context.world, h);
  visit.habitatPenalty = HabitatPenalties(context.catalogue, context.world, h);
  visit.fish.assign(static_cast<size_t>(std::clamp(n, 0, HoleVisit::kMaxFish)), Fish{});
  for (int i = 0; i < static_cast<int>(visit.fish.size()); ++i) CreateFish(context, i);
}

// Each slot holds the running total before its cell plus that cell's share, and a cell is chosen
// when frand × total first falls below its slot. A cell with negative depth gets a slot equal to
// the total before it, so it is never chosen.
int PlacementCell(const Catalogue& catalogue, const World& world, const Hole& hole,
                  const BaseSpecies& species, float frand) {
  std::array<int, 100> slot{};
  int total = 0;
  for (int c = 0; c < 100; ++c) {
    const int cx = c % 10, cy = c / 10;
    slot[static_cast<size_t>(c)] = total;
    const float depth = CellDepth(hole, cx, cy);
    if (depth < 0.0f) continue;
    // Suitable depth favours the cell itself but does not push the cells after it.
    if (DepthSuits(species, depth)) slot[static_cast<size_t>(c)] += 10;
    const int share = FrameShare(CellTerrain(world, catalogue.standardTerrain, hole, cx, cy),
                                 [&](uint8_t kind) { return species.terrainPreference[kind] + 128; });
    slot[static_cast<size_t>(c)] += share;
    total += share;
  }
  const float r = frand * static_cast<float>(total);
  for (int c = 0; c < 100; ++c)
    if (r < static_cast<float>(slot[static_cast<size_t>(c)])) return c;
  // Reached when no slot exceeds r, for example when every share is zero and total is 0.
  return -1;
}

// Picks the deepest cell with non-negative depth, keeping the first one on a tie; with no such
// cell it returns cell 44.
int FallbackCell(const Hole& hole) {
  int best = -1;
  float deepest = -1.0f;
  for (int c = 0; c < 100; ++c) {
    const float depth = CellDepth(hole, c % 10, c / 10);
    if (depth >= 0.0f && depth > deepest) best = c, deepest = depth;
  }
  return best >= 0 ? best : 44;
}

// With normal lengths 8 to 16, a length of 33 gives 3, 20 gives 2, 10 gives 1 (at least 9.6) and 9
// gives 0.5.
float PictureScaleFor(const BaseSpecies& species, double length) {
  const double l1 = species.normalMinLength, l2 = species.normalMaxLength;
  if (length > 2.0 * l2) return 3.0f;
  if (length > l2) return 2.0f;
  if (length >= 1.2 * l1) return 1.0f;
  return 0.5f;
}

void CreateFish(FishingContext& context, int i) {
  Fish& fish = context.visit.fish[static_cast<size_t>(i)];
  const Hole& hole = HoleOf(context);
  // Species by the hole's weights.
  const int k = PickWeighted(hole.speciesWeights, context.random);
  const WorldSpecies& entry = context.world.species[static_cast<size_t>(k)];
  const BaseSpecies& g = SpeciesOfSlot(context.catalogue, context.world, k);
  // Base species beyond the penalty table count as fully penalised.
  const float penalty = entry.baseSpecies < 64 ? context.visit.habitatPenalty[entry.baseSpecies] : 1.0f;
  // Resets every field, so nothing from a fish that used this slot before carries over.
  fish = Fish{};
  fish.species = static_cast<int8_t>(k);
  // Big fish come out at night.
  const float hour = context.TimeOfDayNow();
  // Before 6 or after 19, the chance of a large fish doubles.
  const float m = hour < 6.0f || hour > 19.0f ? 2.0f : 1.0f;
  // A crowded hole or one the species does not like keeps the fish small.
  float maxLen = entry.maxLength != 0.0f ? entry.maxLength : g.largeMaxLength;
  const float f = (1.0f - context.visit.crowding) * (1.0f - penalty);
  // Pulls the cap towards the normal minimum by f. A cap of 24, a normal minimum of 8, crowding
  // 0.5 and no penalty give f = 0.5 and a cap of 16.
  if (f < 1.0f && maxLen > g.normalMinLength) maxLen = (maxLen - g.normalMinLength) * f + g.normalMinLength;
  float lo = g.normalMinLength, hi = g.normalMaxLength;
  if (context.Frand() < g.largeShare * m) lo = g.largeMinLength, hi = g.largeMaxLength;
  // Both ends are scaled by the slot's size factor and held under the cap.
  float a = std::min(entry.sizeFactor * hi, maxLen);
  float b = std::min(entry.sizeFactor * lo, maxLen);
  // Now and then one outgrows its kind.
  while (context.Frand() < 0.01f) a += 1.0f, b -= 1.0f;
  // The widening loop can push b below zero, so 0.4 is the smallest start of the range.
  b = std::max(b, 0.4f);
  fish.length = b + context.Frand() * (a - b);
  // Weight varies by ten percent either way around the cube-law weight.
  fish.weight = (0.9 + 0.2 * context.Frand()) * Pounds(g, fish.length);
  // Place: a cell by depth and terrain, a point in it, a depth the species likes.
  int c = PlacementCell(context.catalogue, context.world, hole, g, context.Frand());
  if (c < 0) c = FallbackCell(hole);
  // Cell c is column c % 10 and row c / 10, and the fish lands at a random point inside it on the
  // 0–100 plane.
  fish.x = static_cast<float>(c % 10) * 10.0f + 10.0f * context.Frand();
  fish.y = static_cast<float>(c / 10) * 10.0f + 10.0f * context.Frand();
  const float wanted = g.depthLow + context.Frand() * (g.depthHigh - g.depthLow);
  // The wanted depth is capped at twelve times the cell's depth and floored at zero.
  fish.depth = std::max(0.0f, std::min(wanted, CellDepth(hole, c % 10, c / 10) * 12.0f));
  fish.pictureScale = PictureScaleFor(g, fish.length);
}

}  // namespace b3
