#pragma once

// The 10 x 10 grid of a hole: cells, their depths and terrain, and positions in hole units
// (10 per cell, 0-100 on each axis).

#include <cstdint>

#include "game/data/species.h"
#include "game/data/terrain_set.h"
#include "game/data/world.h"

namespace b3 {

constexpr int kHoleCells = 10;
constexpr int kCellPixels = 32;  // a cell of the hole picture
constexpr int kHolePixels = kHoleCells * kCellPixels;

// The cell (0-9) of a coordinate in hole units; a coordinate of 100 lies in the last cell.
int CellOf(float units);

// Feet of water in grid cell (cx, cy), negative for land; cells outside the grid are land.
float CellDepth(const Hole& hole, int cx, int cy);

// The terrain type of grid cell (cx, cy) through the hole's palette; nullptr when none.
const TerrainType* CellTerrain(const World& world, const TerrainSet& standard, const Hole& hole, int cx,
                               int cy);

// The terrain kind of a cell's first frame (0 without frames).
int CellFirstKind(const World& world, const TerrainSet& standard, const Hole& hole, int cx, int cy);

// True when `depthFeet` of water lies strictly inside the species' depth range.
inline bool DepthSuits(const BaseSpecies& species, float depthFeet) {
  const float inches = depthFeet * 12.0f;
  return inches > species.depthLow && inches < species.depthHigh;
}

}  // namespace b3
