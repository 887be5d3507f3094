// City Park Lake, the world every relaxing game starts at, counts for the records
// contests with the catalogues and world files the build makes.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/item_file.h"
#include "game/data/items.h"
#include "game/data/species.h"
#include "game/data/species_file.h"
#include "game/data/tackle.h"
#include "game/data/terrain_set.h"
#include "game/data/world_file.h"
#include "game/data/world_value.h"

namespace b3 {
namespace {

const std::filesystem::path kData = std::filesystem::path(B3_BINARY_DIR) / "bin" / "data";

// Loads the built catalogues for one test and puts the tables back afterwards.
class WorldEligibility : public ::testing::Test {
 protected:
  void TearDown() override {
    MutableBaseSpecies() = baseSpecies_;
    MutableSpeciesTables() = speciesTables_;
    MutableItems() = items_;
    MutableTackle() = tackle_;
    StandardTerrainSet() = terrain_;
  }

 private:
  BaseSpeciesTable baseSpecies_ = MutableBaseSpecies();
  SpeciesTables speciesTables_ = MutableSpeciesTables();
  ItemTable items_ = MutableItems();
  TackleTables tackle_ = MutableTackle();
  TerrainSet terrain_ = StandardTerrainSet();
};

TEST_F(WorldEligibility, CityParkLakeCountsForTheRecordsWithTheBuiltData) {
  if (!std::filesystem::exists(kData / "w0.b3")) GTEST_SKIP() << "the game data is not built in " << kData;
  ASSERT_EQ(LoadBaseSpecies(kData / "d0.b3"), 0);
  ASSERT_EQ(LoadSpeciesTables(kData / "d1.b3"), 0);
  ASSERT_EQ(LoadItemNames(kData / "d3.b3"), 0);
  ASSERT_EQ(LoadTackle(kData / "d4.b3"), 0);
  ASSERT_EQ(LoadTerrainSet(kData / "d2.b3", StandardTerrainSet()), 0);
  World park;
  ASSERT_EQ(LoadWorld(kData / "w0.b3", park), kWorldOk);
  EXPECT_EQ(park.name.substr(0, 14), "City Park Lake");
  const float value = WorldValue(park);
  EXPECT_LE(value, 10000.0f);
  EXPECT_LE(value, park.price) << "City Park Lake is worth " << value << " but costs " << park.price;
  EXPECT_TRUE(IsEligible(park));
}

}  // namespace
}  // namespace b3
