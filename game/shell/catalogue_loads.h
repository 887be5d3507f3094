#pragma once

#include <filesystem>
#include <string>

namespace b3 {

// The start-up loads of the catalogues, each with its file's full path, returning the
// loader's code (0 success). They call the catalogue loaders of game/data; while a loader
// is not part of the game yet, its load only checks that the file can be opened (0, or 1
// when it cannot).
int LoadItemNamesFile(const std::filesystem::path& d3);
int LoadTackleFile(const std::filesystem::path& d4);
int LoadStandardTerrainFile(const std::filesystem::path& d2);
int LoadSpeciesTablesFile(const std::filesystem::path& d1);
int LoadBaseSpeciesFile(const std::filesystem::path& d0);

// The terrain-set loader's own message for a failed load: "Error loading file d2.b3!".
std::string TerrainLoadMessage(const std::string& fileName);

}  // namespace b3
