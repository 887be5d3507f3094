#pragma once

#include <cstdint>

#include "game/data/terrain_set.h"
#include "game/data/world.h"

// Which terrain a map cell or a grid cell shows at this moment, and what that means.
namespace b3 {

// The animation counter: a quarter second per step, wrapping after 256 steps.
inline int FrameCounter(uint32_t milliseconds) { return static_cast<int>((milliseconds / 250u) % 256u); }

// The terrain type of a code: a world type (below 10000) or a standard one; null when the
// set has no such type.
const TerrainType* TerrainOf(const World& world, const TerrainSet& standard, int32_t code);

// The terrain code of the map tile at (x, y) (outside the map, the nearest edge tile) and
// of a hole or rapids grid cell.
int32_t MapTerrainCode(const World& world, int x, int y);
int32_t GridTerrainCode(const World& world, const GridSpot& spot, int cx, int cy);

// A kind no one can enter: what a cell whose terrain is missing or has no frames counts as,
// so that damaged world data can never be walked into.
constexpr int kBlockedKind = 97;

// The kind of the frame a terrain shows at counter `frame`.
int KindOf(const TerrainType* type, int frame);
int KindAt(const World& world, const TerrainSet& standard, int32_t code, int frame);

// The picture code of the frame a terrain shows at counter `frame` (a standard picture gets
// 10000 added); -1 when the terrain is missing or has no frames.
int32_t PictureOf(const TerrainType* type, int32_t code, int frame);

}  // namespace b3
