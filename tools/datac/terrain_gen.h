#pragma once

#include <filesystem>

#include "game/data/terrain_set.h"

namespace b3::datac {

// The standard terrain set from content/terrain: every picture recipe file
// (pictures*.txt, in name order) and the type list (types.txt).
TerrainSet BuildStandardTerrainSet(const std::filesystem::path& terrainDir);

}  // namespace b3::datac
