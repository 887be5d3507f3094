#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/picture.h"

namespace b3 {

// Picture and terrain-type codes of 10000 and above name entry (code - 10000) of the
// standard terrain set; codes below name an entry of the world's own set.
constexpr int32_t kStandardCodeBase = 10000;

// Text fields that start out as a name padded with spaces to 31 characters.
std::string PaddedName(const char* text);

// One animation frame of a terrain type: the terrain kind that rules movement and fish
// habitat while it shows, and its picture.
struct Frame {
  uint8_t kind = 0;
  int32_t pictureIndex = kStandardCodeBase;

  bool operator==(const Frame&) const = default;
};

struct TerrainType {
  static constexpr size_t kMaxFrames = 32;

  std::string name = PaddedName("Unnamed Terrain");
  float moveTime = 0.3f;  // base minutes per move; negative: an object picture, not a terrain
  int32_t terrainParam = 0;
  std::vector<Frame> frames;
  int8_t terrainByteA = -1;
  uint8_t terrainByteB = 0;
  char terrainByteC = '?';

  bool operator==(const TerrainType&) const = default;
};

// Translates the tile bytes of an area (or a hole or rapids grid) into terrain types.
struct Palette {
  std::array<int32_t, 256> entries = DefaultEntries();
  std::string name = PaddedName("Unnamed Terrainset");

  static std::array<int32_t, 256> DefaultEntries() {
    std::array<int32_t, 256> e{};
    for (int i = 0; i < 256; ++i) e[i] = kStandardCodeBase + i;
    return e;
  }
  bool operator==(const Palette&) const = default;
};

// Terrain types, palettes and pictures: a world's own, or the standard set of "d2.b3".
struct TerrainSet {
  static constexpr size_t kMaxTypes = 1024;
  static constexpr size_t kMaxPalettes = 32;
  static constexpr size_t kMaxPictures = 512;
  static constexpr size_t kMaxMaskedPictures = 32;

  std::vector<TerrainType> types;
  std::vector<Palette> palettes;
  std::vector<Picture> pictures;
  std::vector<MaskedPicture> maskedPictures;

  bool operator==(const TerrainSet&) const = default;
};

// Results of LoadTerrainSet.
enum TerrainSetError : int {
  kTerrainSetOk = 0,
  kTerrainSetCannotOpen = 1,
  kTerrainSetBadStart = 747,
  kTerrainSetNoMemory = 11,  // also: a count beyond the set's tables
  kTerrainSetBadEnd = 847,   // also: a file that ends early
};

constexpr int32_t kTerrainSetStartMarker = 747;
constexpr int32_t kTerrainSetEndMarker = 847;

// Reads a standard terrain set file ("d2.b3") into `set` (which should be empty).
// Returns one of TerrainSetError; on an error `set` is partly filled.
TerrainSetError LoadTerrainSet(const std::filesystem::path& path, TerrainSet& set);
TerrainSetError ReadTerrainSet(const std::vector<uint8_t>& bytes, TerrainSet& set);

// The file image of a standard terrain set (the game data compiler writes "d2.b3" with it).
std::vector<uint8_t> WriteTerrainSet(const TerrainSet& set);

// The message shown when the standard set cannot be loaded: "Error loading file d2.b3!".
std::string TerrainSetLoadMessage(const std::string& fileName);

}  // namespace b3
