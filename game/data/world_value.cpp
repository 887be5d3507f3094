/*
 * Scores a world for the records contests. The score combines the travel time across its map, the
 * value of each hole's expected catch, its store stock, its grade, its fishing hours and its
 * fish-once rule. WorldValue first averages move time, then values each species slot, then adds up
 * hole and store values. A world is eligible when its score is at most 10000 and at most its
 * price. Several rules push the score above 10000 to make a world ineligible.
 */
#include "game/data/world_value.h"

#include <cstdlib>

namespace b3 {

namespace {

// Step 2: the mean base move time of the map's cells, scaled, times the motor factor.
double AverageMoveTime(const World& world, const TerrainSet& standard) {
  double sum = 0.0;
  for (const MapArea& a : world.areas) {
    for (int y = a.y0; y < a.y0 + a.height; ++y)
      for (int x = a.x0; x < a.x0 + a.width; ++x) {
        const int64_t index = static_cast<int64_t>(y - a.y0) * a.width + (x - a.x0) + a.tileOffset - 1;
        // Cells whose index falls outside the tile block are skipped. Cells whose code has no
        // terrain type add nothing to the sum.
        if (index < 0 || index >= static_cast<int64_t>(world.tiles.size())) continue;
        const TerrainType* t =
            TerrainTypeOf(world, standard, TerrainCodeFor(world, a.palette, world.tiles[index]));
        if (t) sum += t->moveTime;
      }
  }
  if (world.tiles.empty()) return 0.0;
  // The sum is divided by the size of the tile block, not by the number of cells visited.
  double average = sum / static_cast<double>(world.tiles.size()) * world.timeScale;
  const int h = world.motorLimit;
  // Motor limits below 6 make travel 1.4 times slower. Limits above 300 halve it, and limits from
  // 101 to 300 divide it by 1.4. Limits from 6 to 100 leave it unchanged.
  if (h < 6)
    average *= 1.4;
  else if (h > 300)
    average *= 0.5;
  else if (h > 100)
    average *= 0.7142857142857143;
  return average;
}

// Step 3: the value of one species slot.
double SpeciesValue(const WorldSpecies& slot, const Catalogue& catalogue) {
  const BaseSpecies& s = catalogue.Species(slot.baseSpecies);
  const double p = s.pointsPerPound;
  // A species with zero or negative points per pound returns those points unchanged.
  if (p <= 0) return p;
  const double c = slot.maxLength, m = slot.sizeFactor;
  // The slot's cap is used only when it is set and below 90% of the large maximum. For example,
  // with a large maximum of 20, a cap of 15 gives 15, and no cap gives 18.
  double l1 = (c > 0 && c < 0.9 * s.largeMaxLength) ? c : 0.9 * s.largeMaxLength;
  double l2 = (c > 0 && c < 0.95 * s.normalMaxLength) ? c : 0.95 * s.normalMaxLength;
  l1 *= m;
  l2 *= m;
  const double q = s.largeShare;
  // Cubed lengths stand in for weight. The large and normal lengths are mixed by the large share,
  // then multiplied by points per pound and divided by the weight divisor.
  return p * (q * l1 * l1 * l1 + (1.0 - q) * l2 * l2 * l2) / s.weightDivisor;
}

}  // namespace

float WorldValue(const World& world, const Catalogue& catalogue) {
  // A world with exactly one hole gets a score above the 10000 limit, so IsEligible always refuses
  // it.
  if (world.holes.size() == 1) return 10001.0f;
  const double moveTime = AverageMoveTime(world, catalogue.standardTerrain);
  double values[World::kSpeciesCount];
  for (size_t k = 0; k < World::kSpeciesCount; ++k) values[k] = SpeciesValue(world.species[k], catalogue);

  double reachable = 0.0, plain = 0.0;  // A and B
  for (const Hole& h : world.holes) {
    const double n = h.capacity + static_cast<double>(h.activity);
    double w = 0.0;
    for (float weight : h.speciesWeights.weights) w += weight;
    if (w == 0.0) continue;  // a hole without weights holds nothing worth counting
    // Travel time is the grid distance from the start position times the average move time, plus
    // 1.
    const double t = (std::abs(static_cast<double>(h.x) - world.startX) +
                      std::abs(static_cast<double>(h.y) - world.startY)) *
                         moveTime +
                     1.0;
    for (size_t k = 0; k < World::kSpeciesCount; ++k) {
      const double share = h.speciesWeights.weights[k] / w;
      const double v = n * values[k];
      plain += share * v;
      // Holes farther than 15 time units count less toward the reachable total. For example, t =
      // 30 halves each share. The plain total ignores distance.
      reachable += (t > 15.0 ? share * (15.0 / t) : share) * v;
    }
  }
  for (size_t item = 0; item < World::kStoreItems; ++item)
    if (world.storeStock[item] != 0) reachable += catalogue.Item(static_cast<int>(item)).price;

  double v = 4.0 * world.valueGrade - 8.0 + reachable / 4700.0;
  // Each hour fishing may start before 8 and each hour it may last past 18 adds a point. The
  // defaults of 6 and 20 add 2 + 2.
  if (world.allowedFrom < 8) v += 8 - world.allowedFrom;
  if (world.allowedTo > 18) v += world.allowedTo - 18;
  v -= 12.0;
  if (world.fishOnlyOnce) v = v * 0.25 - 10.0;
  // A plain total above 1500 after the division pushes the score past 10000, so the world can
  // never be eligible.
  if (plain / 4700.0 > 1500.0) v += 10000.0;
  return static_cast<float>(v);
}

bool IsEligible(const World& world, const Catalogue& catalogue) {
  const float value = WorldValue(world, catalogue);
  return value <= 10000.0f && value <= world.price;
}

}  // namespace b3
