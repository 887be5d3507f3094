// The game's own catalogue content: compiled by the generators, read back by the game's
// loaders, and checked for the roles the rules give some species and items.

#include "game/data/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "game/base/files.h"
#include "game/data/item_file.h"
#include "game/data/species_file.h"
#include "tools/datac/generator.h"
#include "tools/datac/item_source.h"
#include "tools/datac/reaction_rules.h"
#include "tools/datac/species_source.h"

namespace b3::datac {
namespace {

// Tests the catalogue content end to end. The species and item sources, and the reaction tables
// built from them, are read once for the suite and shared by every test. One test runs the species
// and items generators into a temporary folder, checks each file's size, loads it with the game's
// loaders and writes it again to compare bytes with what the source gives. The others pin columns
// to fields, check sizes, weights, prices and tackle for sense, and check that species and items
// with fixed roles sit at their indices and that every fish and bait finds a match.
const std::filesystem::path kContent = std::filesystem::path(B3_SOURCE_DIR) / "content";

class Catalogue : public ::testing::Test {
 protected:
  // Runs once before the first test; the reaction tables are read last because ReadReactionTables
  // takes the species and item sources.
  static void SetUpTestSuite() {
    species_ = new SpeciesSource(ReadSpeciesSource(kContent));
    items_ = new ItemSource(ReadItemSource(kContent));
    reactions_ = ReadReactionTables(kContent, *species_, *items_).release();
  }
  static void TearDownTestSuite() {
    delete species_;
    delete items_;
    delete reactions_;
  }
  static const BaseSpecies& Species(int i) { return species_->species[i]; }
  // Weight grows with the cube of length: a 20-inch fish with divisor 2000 weighs 8000 / 2000 = 4
  // pounds, which is what the 20-inch largemouth check below expects.
  static double Weight(int species, double inches) {
    return inches * inches * inches / Species(species).weightDivisor;
  }

  static SpeciesSource* species_;
  static ItemSource* items_;
  static SpeciesTables* reactions_;
};

SpeciesSource* Catalogue::species_ = nullptr;
ItemSource* Catalogue::items_ = nullptr;
SpeciesTables* Catalogue::reactions_ = nullptr;

// Looks the generator up by name and runs it; an unknown name fails the test, but FAIL() returns
// only from this function, so the caller carries on.
void RunGenerator(const char* name, const GeneratorContext& context) {
  for (const auto& g : Generators())
    if (std::string(g.name) == name) return g.run(context);
  FAIL() << "no generator " << name;
}

TEST_F(Catalogue, TheGeneratorsWriteFilesTheGameReadsBackExactly) {
  // The folder is removed only when the test reaches its end; a failed ASSERT returns first and
  // leaves it, and create_directories accepts it already being there on the next run.
  const auto out = std::filesystem::temp_directory_path() / "b3_catalogue_test";
  std::filesystem::create_directories(out);
  const GeneratorContext context{kContent, out, out / "generated"};
  RunGenerator("species", context);
  RunGenerator("items", context);

  // Sizes are checked before loading, so a file of the wrong length stops the test before any
  // loader reads it.
  ASSERT_EQ(std::filesystem::file_size(out / "d0.b3"), kBaseSpeciesFileBytes);
  ASSERT_EQ(std::filesystem::file_size(out / "d1.b3"), kSpeciesTablesFileBytes);
  ASSERT_EQ(std::filesystem::file_size(out / "d3.b3"), kItemNamesFileBytes);
  ASSERT_EQ(std::filesystem::file_size(out / "d4.b3"), kTackleFileBytes);
  b3::Catalogue loaded;
  ASSERT_EQ(LoadBaseSpecies(out / "d0.b3", loaded.species), CatalogueFileError::kOk);
  ASSERT_EQ(LoadSpeciesTables(out / "d1.b3", *loaded.reactions), CatalogueFileError::kOk);
  ASSERT_EQ(LoadItemNames(out / "d3.b3", loaded.items), CatalogueFileError::kOk);
  ASSERT_EQ(LoadTackle(out / "d4.b3", loaded.tackle), CatalogueFileError::kOk);

  // Every field of every record is what the content says: written again, the loaded
  // tables give the very bytes the content gives.
  EXPECT_EQ(WriteBaseSpecies(loaded.species), WriteBaseSpecies(species_->species));
  // Written again from the loaded tables and from the content, equal bytes mean every field
  // survived the file round trip.
  EXPECT_EQ(WriteSpeciesTables(*loaded.reactions), WriteSpeciesTables(*reactions_));
  EXPECT_EQ(WriteItemNames(loaded.items), WriteItemNames(items_->items));
  for (int i = 0; i < kItemCount; ++i) ASSERT_EQ(loaded.Item(i).name, items_->items[i].name) << i;
  TackleTables fromFile = NewTackleTables();
  // Tackle is also read into fresh tables straight from the file's bytes, apart from the loader,
  // and written again for a byte comparison.
  ReadTackle(*ReadWholeFile(out / "d4.b3"), fromFile);
  EXPECT_EQ(WriteTackle(fromFile), WriteTackle(items_->tackle));
  EXPECT_EQ(loaded.Reel(5).capacity, items_->tackle.reels[5].capacity);
  std::filesystem::remove_all(out);
}

TEST_F(Catalogue, ColumnsLandInTheirFields) {
  // Largemouth Bass, as species.tbl and behaviour.tbl write it.
  const BaseSpecies& bass = Species(23);
  EXPECT_EQ(bass.name, "Largemouth Bass");
  EXPECT_EQ(bass.secondName, "Micropterus salmoides");
  EXPECT_EQ(bass.largeMinLength, 6.0f);
  EXPECT_EQ(bass.normalMinLength, 10.0f);
  EXPECT_EQ(bass.normalMaxLength, 18.0f);
  EXPECT_EQ(bass.largeMaxLength, 27.0f);
  EXPECT_EQ(bass.largeShare, 0.10f);
  EXPECT_EQ(bass.weightDivisor, 2000.0f);
  EXPECT_EQ(bass.pointsPerPound, 100);
  EXPECT_EQ(bass.suggestedDailyLimit, 5);
  EXPECT_EQ(bass.suggestedMinLength, 12);
  EXPECT_EQ(bass.depthLow, 24.0f);  // 2 feet
  EXPECT_EQ(bass.depthHigh, 240.0f);
  EXPECT_EQ(bass.preferredLow, 15.0f);
  EXPECT_EQ(bass.maxSpeed, 20.0f);
  EXPECT_EQ(bass.staminaMin, 400);
  EXPECT_EQ(bass.hourlyActivity[7], 90);      // dawn_dusk
  EXPECT_EQ(bass.terrainPreference[60], 50);  // lake_predator likes cover (kind 60)
  EXPECT_EQ(bass.terrainPreference[30], 15);  // still water
  EXPECT_EQ(bass.terrainPreference[5], 0);    // land: no group
  EXPECT_EQ(items_->items[360].name, "Polarized Sunglasses");
  EXPECT_EQ(items_->tackle.rods[0].lengthInches, 120);
  EXPECT_EQ(items_->tackle.reels[0].reelType, kSpincastReel);
  EXPECT_EQ(items_->tackle.reels[0].capacity, 192);  // 240 feet of 8 lb
  EXPECT_EQ(items_->tackle.motors[7].horsepower, 150.0f);
  EXPECT_EQ(items_->tackle.baitLure[11].sinkRate, -0.5f);
}

TEST_F(Catalogue, SpeciesHaveBelievableSizesAndTheirFixedRoles) {
  std::set<std::string> names;
  // A positive divisor matters because Weight divides by it, and a stamina of at least 1 is
  // checked for each species alike.
  for (int i = 0; i < kBaseSpeciesCount; ++i) {
    const BaseSpecies& s = Species(i);
    names.insert(s.name);
    EXPECT_GT(s.weightDivisor, 0.0f) << i;
    EXPECT_GE(s.staminaMin, 1) << i;  // stamina must run out for a landing
    EXPECT_GT(s.screensaverWeight, 0.0f) << i;
  }
  // The set keeps each name once, so this checks that the loop met exactly 64 different names.
  EXPECT_EQ(names.size(), 64u);
  // A 20-inch largemouth weighs about 4 pounds; no ordinary one reaches the world record
  // of 22.25 pounds, but a giant of 38 inches would.
  EXPECT_NEAR(Weight(23, 20), 4.0, 0.5);
  // The 1.1 and 0.9 factors leave a ten percent margin on each side of the weight formula.
  EXPECT_LT(1.1 * Weight(23, Species(23).largeMaxLength), kWorldRecordLargemouthPounds);
  EXPECT_GT(0.9 * Weight(23, 38), kWorldRecordLargemouthPounds);
  EXPECT_NEAR(Weight(3, 8), 0.5, 0.1);    // an 8-inch bluegill
  EXPECT_NEAR(Weight(12, 30), 7.0, 1.0);  // a 30-inch pike
  EXPECT_NEAR(Weight(15, 20), 3.5, 0.5);  // a 20-inch channel catfish
  EXPECT_EQ(Species(0).name, "Golden Shiner");
  EXPECT_LT(Species(0).normalMinLength, 5.0f);  // small ones become bait 6, larger bait 7
  EXPECT_GT(Species(0).normalMaxLength, 5.0f);
  EXPECT_EQ(Species(58).name, "Pinfish");
  EXPECT_EQ(Species(60).name, "Old Boot");
  EXPECT_EQ(Species(62).name, "Snapping Turtle");
  EXPECT_EQ(items_->items[6].name, "Small Shiner");
  EXPECT_EQ(items_->items[7].name, "Large Shiner");
  EXPECT_EQ(items_->items[27].name, "Pinfish");
  // Each species from kFirstNonFishSpecies up must carry the "nonfish" tag in the species source.
  for (int i = kFirstNonFishSpecies; i < kBaseSpeciesCount; ++i)
    EXPECT_NE(std::find(species_->tags[i].begin(), species_->tags[i].end(), "nonfish"),
              species_->tags[i].end());
}

TEST_F(Catalogue, ItemsFillEveryCategoryWithTheirFixedRoles) {
  // Each item in every listed category range needs a name that fits in kItemNameBytes and a price
  // above zero.
  for (int c = 0; c < kListedCategoryCount; ++c) {
    const ItemRange r = CategoryRange(c);
    for (int i = r.first; i < r.first + r.count; ++i) {
      EXPECT_FALSE(items_->items[i].name.empty()) << i;
      EXPECT_LE(items_->items[i].name.size(), kItemNameBytes) << i;
      EXPECT_GT(items_->items[i].price, 0.0f) << i;
    }
  }
  EXPECT_EQ(items_->items[363].name, "Hand-Held GPS");
  EXPECT_EQ(items_->items[364].name, "LCR Depth Finder");
  EXPECT_EQ(items_->items[365].name, "LCR Fish Finder with Alarm");
  EXPECT_EQ(items_->items[419].name, "Titanium Leader");
  for (int t = kFirstTippetItem; t < kFirstTippetItem + 8; ++t)
    EXPECT_NE(items_->items[t].name.find("Tippet"), std::string::npos) << t;
  for (int r = 0; r < kReelCount; ++r) {
    const ReelSpec& reel = items_->tackle.reels[r];
    EXPECT_GT(reel.minLineTest, 0) << r;
    EXPECT_GE(reel.maxLineTest, reel.minLineTest) << r;
    EXPECT_GT(reel.capacity, 0) << r;
    EXPECT_GT(reel.retrievePerTurn, 0) << r;
  }
  for (int r = 0; r < kRodCount; ++r) {
    const RodSpec& rod = items_->tackle.rods[r];
    EXPECT_GT(rod.maxLineTest, 0) << r;
    EXPECT_LE(rod.rodParam2, rod.lengthInches) << r;
  }
  for (int m = 0; m < kMotorCount; ++m) EXPECT_GT(items_->tackle.motors[m].speedDivisor, 0.0f) << m;
  // Motor 4 HP and up cannot run at a hole: the two trolling motors can.
  EXPECT_LT(items_->tackle.motors[0].horsepower, 4.0f);
  EXPECT_LT(items_->tackle.motors[5].horsepower, 4.0f);
}

TEST_F(Catalogue, EveryFishCanBeCaughtAndEveryBaitAndLureCatchesSomething) {
  // A bait or lure counts as good for a fish when attraction is at least 0.5, hookSet at least
  // 0.3, and its minimum length is no more than the species' normal maximum, so a fish of ordinary
  // size can take it; each fish needs three such items.
  for (int s = 0; s < kFirstNonFishSpecies; ++s) {
    int good = 0;
    for (int i = 0; i < kBaitLureCount; ++i) {
      const ItemReaction& r = reactions_->item[s][i];
      // The bool of the test is added as 0 or 1.
      good += r.attraction >= 0.5f && r.minLength <= Species(s).normalMaxLength && r.hookSet >= 0.3f;
    }
    EXPECT_GE(good, 3) << Species(s).name;
  }
  for (int i = 0; i < kBaitLureCount; ++i) {
    if (items_->items[i].name.empty()) continue;  // 200-229 are no items
    float best = 0.0f;
    // best starts at zero, so an item no fish reacts to falls short of the 0.3 floor.
    for (int s = 0; s < kFirstNonFishSpecies; ++s) best = std::max(best, reactions_->item[s][i].attraction);
    EXPECT_GE(best, 0.3f) << items_->items[i].name;
  }
  // Lures are never stolen or swallowed (the game never asks), baits sometimes are.
  EXPECT_GT(reactions_->bait[3][0].stealChance, 0.2f);      // bluegills steal worms
  EXPECT_GT(reactions_->bait[15][16].swallowChance, 0.2f);  // catfish swallow stinkbait
  EXPECT_EQ(reactions_->item[60][0].hookSet, 1.0f);         // the boot is always hooked
}

}  // namespace
}  // namespace b3::datac
