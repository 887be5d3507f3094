/*
 * Maps hole coordinates to grid cells and reads a cell's depth and terrain. Any cell outside the
 * 10 x 10 grid reads as land with no terrain.
 */
#include "game/fishing/hole_grid.h"

#include <algorithm>

namespace b3 {

// Ten units per cell: 100 gives 10, clamped to 9; negative units clamp to 0.
int CellOf(float units) { return std::clamp(static_cast<int>(units * 0.1f), 0, kHoleCells - 1); }

float CellDepth(const Hole& hole, int cx, int cy) {
  if (cx < 0 || cy < 0 || cx >= kHoleCells || cy >= kHoleCells) return -1.0f;
  return hole.depths[static_cast<size_t>(GridSpot::CellIndex(cx, cy))];
}

const TerrainType* CellTerrain(const World& world, const TerrainSet& standard, const Hole& hole, int cx,
                               int cy) {
  if (cx < 0 || cy < 0 || cx >= kHoleCells || cy >= kHoleCells) return nullptr;
  const uint8_t byte = hole.cells[static_cast<size_t>(GridSpot::CellIndex(cx, cy))];
  // The cell's byte goes through the hole's palette to a terrain code before the type is looked
  // up.
  return TerrainTypeOf(world, standard, TerrainCodeFor(world, hole.palette, byte));
}

int CellFirstKind(const World& world, const TerrainSet& standard, const Hole& hole, int cx, int cy) {
  const TerrainType* type = CellTerrain(world, standard, hole, cx, cy);
  return type && !type->frames.empty() ? type->frames.front().kind : 0;
}

}  // namespace b3
