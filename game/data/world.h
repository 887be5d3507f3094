#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/base/random.h"
#include "game/data/terrain_set.h"

namespace b3 {

// A rectangle of the map; its tiles lie in the world's `tiles` from `tileOffset` (1-based).
struct MapArea {
  int32_t x0 = 0;
  int32_t y0 = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t tileOffset = 1;
  uint8_t palette = 0;
  uint8_t areaFlag = 0;  // the area's ambient sound set

  bool operator==(const MapArea&) const = default;
};

struct WorldSpecies {
  float maxLength = 0.0f;  // size cap in inches, 0 = none
  float sizeFactor = 1.0f;
  std::string name;
  uint8_t baseSpecies = 0;
  std::string pictureName = "None";

  bool operator==(const WorldSpecies&) const = default;
};

struct WeightTable {
  std::array<float, 32> weights{};

  bool operator==(const WeightTable&) const = default;
};

// Draws an index 0-31 with a chance proportional to its weight.
int PickWeighted(const WeightTable& table, Random& random);

// What holes and rapids share: the map tile they stand on (stored as position + 1) and
// their 10 x 10 grid of tile bytes, cell (cx, cy) at cx * 10 + cy.
struct GridSpot {
  int32_t x = 0;
  int32_t y = 0;
  std::array<uint8_t, 100> cells{};
  uint8_t palette = 0;

  static constexpr int CellIndex(int cx, int cy) { return cx * 10 + cy; }
  bool operator==(const GridSpot&) const = default;
};

struct Hole : GridSpot {
  std::string name = PaddedName("Unnamed Hole");
  float snagChance = 1.0f;     // percent
  float habitatValue = 47.0f;  // compared with a species' preferred range
  int8_t capacity = 8;         // most fish at once
  float activity = 5.0f;       // percent
  WeightTable speciesWeights = FirstSpeciesOnly();
  std::array<float, 100> depths = UniformDepths(8.0f);  // feet per cell, negative for land
  std::array<uint8_t, 4> holeExtra{};                   // scenery picture codes: cast up, down, right, left
  uint8_t holeExtraA = 4;                               // palette index of the water in the after-cast view
  uint8_t holeExtraB = 0;                               // ambient sound set

  static WeightTable FirstSpeciesOnly() {
    WeightTable t;
    t.weights[0] = 1.0f;
    return t;
  }
  static std::array<float, 100> UniformDepths(float feet) {
    std::array<float, 100> d;
    d.fill(feet);
    return d;
  }
  bool operator==(const Hole&) const = default;
};

struct Rapids : GridSpot {
  std::array<uint8_t, 4> runFlags{1, 1, 0, 0};  // running allowed downstream, upstream, left, right

  bool operator==(const Rapids&) const = default;
};

struct WorldSound {
  std::string fileName;
  uint8_t slot = 0;

  bool operator==(const WorldSound&) const = default;
};

// One fishing place: its map, holes, rapids, store, species, terrain and rules.
struct World {
  static constexpr size_t kSpeciesCount = 32;
  static constexpr size_t kStoreItems = 512;
  // One-byte counts in the file are signed, so a world holds at most 127 of each.
  static constexpr size_t kMaxListCount = 127;

  std::string name = PaddedName("Unnamed World");
  std::string author = PaddedName("Unnamed Author");
  float price = 47.0f;
  std::string storeName = PaddedName("Unnamed Store");
  std::array<uint8_t, kStoreItems> storeStock{};
  uint8_t fishOnlyOnce = 0;
  int8_t areaCount = 1;
  uint8_t holeBase = 0;
  uint8_t identity = 0;
  std::vector<uint8_t> tiles;
  std::array<WorldSpecies, kSpeciesCount> species{};
  TerrainSet terrain;
  int32_t startX = 1, startY = 1;
  int32_t tournamentStartX = 1, tournamentStartY = 1;
  int32_t secondBoatX = 0, secondBoatY = 0;
  std::vector<uint8_t> takeoutPath;  // arrow-key codes 37-40 from the takeout to the put-in
  uint8_t valueGrade = 1;
  int32_t motorLimit = 10;
  uint8_t allowedFrom = 6, allowedTo = 20;
  std::string regulations = PaddedName("No Special Regulation");
  float timeScale = 1.0f;
  std::vector<MapArea> areas;
  std::vector<Hole> holes;
  std::vector<Rapids> rapids;
  std::vector<WorldSound> sounds;
  std::vector<WeightTable> weightTables;
  std::vector<std::string> pictureNames;

  bool operator==(const World&) const = default;
};

// k + 1 when (x, y) lies in area k (the first such); otherwise -(j + 1) for the nearest
// area j (ties to the first); -1 when the world has no areas.
int AreaAt(const World& world, int x, int y);

// The index into `tiles` of the map tile at (x, y); outside every area, the edge tile of
// the nearest area. -1 when the world has no tile there (no areas, or an area whose tile
// block lies outside `tiles`).
int TileIndexAt(const World& world, int x, int y);

// The tile byte at (x, y) (0 when TileIndexAt finds none).
uint8_t TileAt(const World& world, int x, int y);

// True when (x, y) is inside an area and (x + 1, y + 1) or (x - 1, y - 1) is outside all.
bool IsAreaEdge(const World& world, int x, int y);

// The number of the first hole (rapids) that stands on map tile (x, y), or -1.
int HoleAt(const World& world, int x, int y);
int RapidsAt(const World& world, int x, int y);

// The terrain type code a tile byte stands for under palette `palette` of the world's
// set: a world type (below 10000) or a standard type (10000 + n).
int32_t TerrainCodeFor(const World& world, int palette, uint8_t tileByte);

// The terrain type of a code (the world's set, or `standard` for 10000 and above); nullptr
// when there is none.
const TerrainType* TerrainTypeOf(const World& world, const TerrainSet& standard, int32_t code);

}  // namespace b3
