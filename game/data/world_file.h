#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "game/data/world.h"

namespace b3 {

// Results of LoadWorld.
enum WorldError : int {
  kWorldOk = 0,
  kWorldCannotOpen = 1,
  kWorldNoMemory = 11,  // also: a count beyond the world's tables
  kWorldBadEnd = 25,    // also: a file that ends early or whose areas lie outside its tiles
  kWorldBadStart = 47,
  kWorldWrongIdentity = 66,  // not from LoadWorld: the world is not the one the character expects
};

constexpr int32_t kWorldStartMarker = 4747;
constexpr int32_t kWorldEndMarker = 2525;

// Reads a world file into `world`, which must be new (just constructed). On an error the
// world is left partly filled and must be discarded.
WorldError LoadWorld(const std::filesystem::path& path, World& world);
WorldError ReadWorld(const std::vector<uint8_t>& bytes, World& world);

// The file image of a world (the game data compiler writes the worlds with it).
std::vector<uint8_t> WriteWorld(const World& world);

}  // namespace b3
