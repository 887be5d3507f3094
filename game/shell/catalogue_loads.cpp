#include "game/shell/catalogue_loads.h"

#include <fstream>

#if __has_include("game/data/item_file.h")
#include "game/data/item_file.h"
#define B3_HAVE_ITEM_FILE 1
#endif
#if __has_include("game/data/species_file.h")
#include "game/data/species_file.h"
#define B3_HAVE_SPECIES_FILE 1
#endif
#if __has_include("game/data/terrain_set.h")
#include "game/data/terrain_set.h"
#define B3_HAVE_TERRAIN_SET 1
#endif

namespace b3 {

namespace {

// Stands in for a loader that is not there yet: the file must at least open.
[[maybe_unused]] int FileOpens(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return in ? 0 : 1;
}

}  // namespace

#ifdef B3_HAVE_ITEM_FILE
int LoadItemNamesFile(const std::filesystem::path& d3) { return LoadItemNames(d3); }
int LoadTackleFile(const std::filesystem::path& d4) { return LoadTackle(d4); }
#else
int LoadItemNamesFile(const std::filesystem::path& d3) { return FileOpens(d3); }
int LoadTackleFile(const std::filesystem::path& d4) { return FileOpens(d4); }
#endif

#ifdef B3_HAVE_SPECIES_FILE
int LoadSpeciesTablesFile(const std::filesystem::path& d1) { return LoadSpeciesTables(d1); }
int LoadBaseSpeciesFile(const std::filesystem::path& d0) { return LoadBaseSpecies(d0); }
#else
int LoadSpeciesTablesFile(const std::filesystem::path& d1) { return FileOpens(d1); }
int LoadBaseSpeciesFile(const std::filesystem::path& d0) { return FileOpens(d0); }
#endif

#ifdef B3_HAVE_TERRAIN_SET
int LoadStandardTerrainFile(const std::filesystem::path& d2) {
  StandardTerrainSet() = TerrainSet{};
  return LoadTerrainSet(d2, StandardTerrainSet());
}
std::string TerrainLoadMessage(const std::string& fileName) { return TerrainSetLoadMessage(fileName); }
#else
int LoadStandardTerrainFile(const std::filesystem::path& d2) { return FileOpens(d2); }
std::string TerrainLoadMessage(const std::string& fileName) { return "Error loading file " + fileName + "!"; }
#endif

}  // namespace b3
