#pragma once

#include <filesystem>
#include <string>

namespace b3 {

// The start-up loads of the catalogues, each with its file's full path, returning the
// loader's code (0 success): the catalogue loaders of game/data, the standard terrain set
// going into StandardTerrainSet().
int LoadItemNamesFile(const std::filesystem::path& d3);
int LoadTackleFile(const std::filesystem::path& d4);
int LoadStandardTerrainFile(const std::filesystem::path& d2);
int LoadSpeciesTablesFile(const std::filesystem::path& d1);
int LoadBaseSpeciesFile(const std::filesystem::path& d0);

// The terrain-set loader's own message for a failed load: "Error loading file d2.b3!".
std::string TerrainLoadMessage(const std::string& fileName);

}  // namespace b3
