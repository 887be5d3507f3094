/*
 * Looks things up on a World's map: weighted random picks, the area holding or nearest a point,
 * the tile byte there, holes and rapids, and terrain codes and types resolved through palettes or
 * the standard set. AreaAt returns a 1-based area number that is positive when the point lies
 * inside and negative for the nearest area otherwise. TileIndexAt and TileAt build on it, clamping
 * an outside point onto the nearest area's edge.
 */
#include "game/data/world.h"

#include <algorithm>
#include <cstdlib>

namespace b3 {

// Builds cumulative bounds from the normalised weights and returns the first one above r. With
// weights 1 and 3 and the rest 0, the bounds are 0.25 and then 1.0, so r = 0.5 picks 1. With all
// weights zero, every bound up to 30 is 0, so entry 31 is picked.
int PickWeighted(const WeightTable& table, Random& random) {
  float sum = 0.0f;
  for (float w : table.weights) sum += w;
  if (sum == 0.0f) sum = 1.0f;
  std::array<float, 32> bounds{};
  float running = 0.0f;
  for (int k = 0; k < 31; ++k) {
    running += table.weights[k] / sum;
    bounds[k] = running;
  }
  bounds[31] = 1.001f;  // the last entry takes whatever rounding left over
  const float r = static_cast<float>(random.Next()) * (1.0f / 32767.0f);
  for (int k = 0; k < 32; ++k) {
    if (r < bounds[k]) return k;
  }
  return 0;
}

namespace {

// How many tiles `v` lies before `first` or beyond `first + size - 1`.
int64_t AxisDistance(int v, int32_t first, int32_t size) {
  if (v < first) return static_cast<int64_t>(first) - v;
  const int64_t last = static_cast<int64_t>(first) + size - 1;
  if (v > last) return v - last;
  return 0;
}

bool Inside(const MapArea& a, int x, int y) {
  return x >= a.x0 && y >= a.y0 && static_cast<int64_t>(x) < static_cast<int64_t>(a.x0) + a.width &&
         static_cast<int64_t>(y) < static_cast<int64_t>(a.y0) + a.height;
}

int32_t Clamp(int v, int32_t first, int32_t size) {
  const int64_t last = static_cast<int64_t>(first) + size - 1;
  if (v < first) return first;
  if (v > last) return static_cast<int32_t>(last);
  return v;
}

}  // namespace

// Tiles outside every area are measured by x and y distance summed; on a tie the earlier area
// wins. For example, x = 12 against x0 = 0 and width 10 is 3 tiles away.
int AreaAt(const World& world, int x, int y) {
  if (world.areas.empty()) return -1;
  int nearest = 0;
  int64_t best = -1;
  for (size_t k = 0; k < world.areas.size(); ++k) {
    const MapArea& a = world.areas[k];
    if (Inside(a, x, y)) return static_cast<int>(k) + 1;
    const int64_t d = AxisDistance(x, a.x0, a.width) + AxisDistance(y, a.y0, a.height);
    if (best < 0 || d < best) {
      best = d;
      nearest = static_cast<int>(k);
    }
  }
  return -(nearest + 1);
}

// Clamps the point into its area, then counts row by row from tileOffset, which is 1-based. With
// x0 = 5, y0 = 2, width 10 and tileOffset 1, point (7, 3) gives 10 + 2 + 1 - 1 = 12.
int TileIndexAt(const World& world, int x, int y) {
  const int found = AreaAt(world, x, y);
  if (found == -1 && world.areas.empty()) return -1;
  const MapArea& a = world.areas[static_cast<size_t>(std::abs(found) - 1)];
  if (a.width <= 0 || a.height <= 0) return -1;
  const int64_t cx = Clamp(x, a.x0, a.width), cy = Clamp(y, a.y0, a.height);
  const int64_t index =
      (cy - a.y0) * static_cast<int64_t>(a.width) + (cx - a.x0) + static_cast<int64_t>(a.tileOffset) - 1;
  if (index < 0 || index >= static_cast<int64_t>(world.tiles.size())) return -1;
  return static_cast<int>(index);
}

uint8_t TileAt(const World& world, int x, int y) {
  const int index = TileIndexAt(world, x, y);
  return index < 0 ? 0 : world.tiles[static_cast<size_t>(index)];
}

// True inside an area when the diagonal neighbour down-right or up-left lies outside every area.
bool IsAreaEdge(const World& world, int x, int y) {
  return AreaAt(world, x, y) > 0 && (AreaAt(world, x + 1, y + 1) < 0 || AreaAt(world, x - 1, y - 1) < 0);
}

namespace {

// Spots store 1-based coordinates, hence the +1. The 64-bit compare keeps x + 1 from overflowing,
// and the first match wins.
template <typename Spot>
int SpotAt(const std::vector<Spot>& spots, int x, int y) {
  for (size_t i = 0; i < spots.size(); ++i) {
    if (static_cast<int64_t>(spots[i].x) == static_cast<int64_t>(x) + 1 &&
        static_cast<int64_t>(spots[i].y) == static_cast<int64_t>(y) + 1)
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int HoleAt(const World& world, int x, int y) { return SpotAt(world.holes, x, y); }
int RapidsAt(const World& world, int x, int y) { return SpotAt(world.rapids, x, y); }

int32_t TerrainCodeFor(const World& world, int palette, uint8_t tileByte) {
  // A palette number the set does not have falls back to the built-in type of the byte,
  // which is what an untouched palette would give.
  const auto& palettes = world.terrain.palettes;
  if (palette >= 0 && static_cast<size_t>(palette) < palettes.size())
    return palettes[palette].entries[tileByte];
  return kStandardCodeBase + tileByte;
}

// Code 10003 names standard.types[3], and code 3 names the world's own types[3]. A negative code
// or an index past the set's types gives nullptr.
const TerrainType* TerrainTypeOf(const World& world, const TerrainSet& standard, int32_t code) {
  if (code < 0) return nullptr;
  const TerrainSet& set = code >= kStandardCodeBase ? standard : world.terrain;
  const size_t index = static_cast<size_t>(code >= kStandardCodeBase ? code - kStandardCodeBase : code);
  return index < set.types.size() ? &set.types[index] : nullptr;
}

}  // namespace b3
