// City Park Lake, the world every relaxing game starts at, counts for the records
// contests with the catalogues and world files the build makes.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/catalogue.h"
#include "game/data/item_file.h"
#include "game/data/species_file.h"
#include "game/data/world_file.h"
#include "game/data/world_value.h"

namespace b3 {
namespace {

const std::filesystem::path kData = std::filesystem::path(B3_BINARY_DIR) / "bin" / "data";

TEST(WorldEligibility, CityParkLakeCountsForTheRecordsWithTheBuiltData) {
  if (!std::filesystem::exists(kData / "w0.b3")) GTEST_SKIP() << "the game data is not built in " << kData;
  Catalogue catalogue;
  ASSERT_EQ(LoadBaseSpecies(kData / "d0.b3", catalogue.species), CatalogueFileError::kOk);
  ASSERT_EQ(LoadSpeciesTables(kData / "d1.b3", *catalogue.reactions), CatalogueFileError::kOk);
  ASSERT_EQ(LoadItemNames(kData / "d3.b3", catalogue.items), CatalogueFileError::kOk);
  ASSERT_EQ(LoadTackle(kData / "d4.b3", catalogue.tackle), CatalogueFileError::kOk);
  ASSERT_EQ(LoadTerrainSet(kData / "d2.b3", catalogue.standardTerrain), kTerrainSetOk);
  World park;
  ASSERT_EQ(LoadWorld(kData / "w0.b3", park), kWorldOk);
  EXPECT_EQ(park.name.substr(0, 14), "City Park Lake");
  const float value = WorldValue(park, catalogue);
  EXPECT_LE(value, 10000.0f);
  EXPECT_LE(value, park.price) << "City Park Lake is worth " << value << " but costs " << park.price;
  EXPECT_TRUE(IsEligible(park, catalogue));
}

}  // namespace
}  // namespace b3
