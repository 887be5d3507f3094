/*
 * Resolves terrain codes to types, kinds and pictures. Codes at or above kStandardCodeBase index
 * the standard set after the base is subtracted, while lower codes index the world's own set. Map
 * and grid cells become codes through the world's area palettes. A frame counter then picks one
 * frame of the type's animation cycle, wrapping by the number of frames.
 */
#include "game/explore/terrain_lookup.h"

#include <cstdlib>

namespace b3 {

const TerrainType* TerrainOf(const World& world, const TerrainSet& standard, int32_t code) {
  // Negative codes, such as the -1 that GridTerrainCode gives outside the grid, resolve to no
  // type.
  if (code < 0) return nullptr;
  const bool builtIn = code >= kStandardCodeBase;
  const TerrainSet& set = builtIn ? standard : world.terrain;
  const size_t index = static_cast<size_t>(builtIn ? code - kStandardCodeBase : code);
  return index < set.types.size() ? &set.types[index] : nullptr;
}

int32_t MapTerrainCode(const World& world, int x, int y) {
  const uint8_t b = TileAt(world, x, y);
  const int area = AreaAt(world, x, y);
  // Only a world with no areas at all reads the tile byte directly as a standard code. Otherwise
  // the magnitude of the area number, minus one, picks the area whose palette translates the byte.
  if (area == -1 && world.areas.empty()) return kStandardCodeBase + b;
  return TerrainCodeFor(world, world.areas[static_cast<size_t>(std::abs(area) - 1)].palette, b);
}

int32_t GridTerrainCode(const World& world, const GridSpot& spot, int cx, int cy) {
  // Grid coordinates run 0-9 on each axis. Outside that range -1 is returned, which TerrainOf maps
  // to null and KindOf to kBlockedKind.
  if (cx < 0 || cy < 0 || cx > 9 || cy > 9) return -1;
  return TerrainCodeFor(world, spot.palette, spot.cells[static_cast<size_t>(GridSpot::CellIndex(cx, cy))]);
}

int KindOf(const TerrainType* type, int frame) {
  if (!type || type->frames.empty()) return kBlockedKind;
  // The counter wraps by the number of frames, so a three-frame type at counter 7 shows frame 1.
  return type->frames[static_cast<size_t>(frame) % type->frames.size()].kind;
}

int KindAt(const World& world, const TerrainSet& standard, int32_t code, int frame) {
  return KindOf(TerrainOf(world, standard, code), frame);
}

int32_t PictureOf(const TerrainType* type, int32_t code, int frame) {
  if (!type || type->frames.empty()) return -1;
  int32_t picture = type->frames[static_cast<size_t>(frame) % type->frames.size()].pictureIndex;
  // A standard terrain whose picture index is below the base gets the base added, so its picture
  // is numbered like its code.
  if (code >= kStandardCodeBase && picture < kStandardCodeBase) picture += kStandardCodeBase;
  return picture;
}

}  // namespace b3
