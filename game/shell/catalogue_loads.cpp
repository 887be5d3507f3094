/*
 * Wraps each game/data catalogue loader for the start-up load: the full path goes straight through
 * and the loader's code comes back unchanged.
 */
#include "game/shell/catalogue_loads.h"

#include "game/data/item_file.h"
#include "game/data/species_file.h"
#include "game/data/terrain_set.h"

namespace b3 {

int LoadItemNamesFile(const std::filesystem::path& d3) { return LoadItemNames(d3); }
int LoadTackleFile(const std::filesystem::path& d4) { return LoadTackle(d4); }
int LoadSpeciesTablesFile(const std::filesystem::path& d1) { return LoadSpeciesTables(d1); }
int LoadBaseSpeciesFile(const std::filesystem::path& d0) { return LoadBaseSpecies(d0); }

int LoadStandardTerrainFile(const std::filesystem::path& d2) {
  // The standard set is reset to an empty TerrainSet before loading, so nothing from an earlier
  // load stays mixed into the new one.
  StandardTerrainSet() = TerrainSet{};
  return LoadTerrainSet(d2, StandardTerrainSet());
}

std::string TerrainLoadMessage(const std::string& fileName) { return TerrainSetLoadMessage(fileName); }

}  // namespace b3
