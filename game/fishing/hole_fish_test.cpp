/*
 * Checks how a hole is stocked and how its fish behave: crowding, habitat penalties, placement,
 * picture size, moves, interest in the lure, the free-fish tick and removal. Each test builds a
 * FishingWorld, edits its hole or species tables, and calls the functions directly or through a
 * FishingContext tied to a ScriptShell with an empty script. The shell's transcript records the
 * sounds played. Fish are drawn from the world's seeded random stream, so repeated runs draw the
 * same fish.
 */
#include "game/fishing/hole_fish.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/fishing/fishing_test_support.h"
#include "game/fishing/hole_grid.h"

namespace b3 {
namespace {

using namespace testing;

// Makes every cell the same, so a case starts from a uniform hole and then changes single cells.
void AllCells(Hole& hole, float depth, uint8_t terrain) {
  hole.depths.fill(depth);
  hole.cells.fill(terrain);
}

// Both worlds get identical edits before stocking, so the fish can differ only if the random draws
// differ; reseeding a third world with 48 must change them.
TEST(StockHole, TheSameSeedGivesTheSameFish) {
  FishingWorld a, b;
  ScriptShell shell("");
  for (FishingWorld* w : {&a, &b}) {
    w->hole().cells[GridSpot::CellIndex(3, 3)] = test_terrain::kWeeds;
    w->hole().depths[GridSpot::CellIndex(9, 9)] = -2.0f;
    FishingContext c = w->Context(shell);
    StockHole(c, 0, 8);
  }
  ASSERT_EQ(a.visit.fish.size(), 8u);
  EXPECT_EQ(a.visit.fish, b.visit.fish);
  EXPECT_EQ(a.visit.counterIndex, HoleCounterIndex(a.world.holeBase, 0));
  for (const Fish& f : a.visit.fish) {
    EXPECT_TRUE(f.species == 0 || f.species == 1);
    EXPECT_GE(f.length, 0.4);
    EXPECT_GT(f.weight, 0.0);
    EXPECT_TRUE(f.x >= 0 && f.x <= 100 && f.y >= 0 && f.y <= 100);
    // A cell depth of 0 or more is water and a negative one is land.
    EXPECT_GE(CellDepth(a.hole(), CellOf(f.x), CellOf(f.y)), 0.0f) << "fish start in water";
  }
  // A different seed gives other fish.
  FishingWorld other;
  other.random.Seed(48);
  FishingContext c = other.Context(shell);
  StockHole(c, 0, 8);
  EXPECT_NE(other.visit.fish, a.visit.fish);
}

// Traced for the first case: 10 * 8 * 6.912 / (4 * 20) = 6.912, log10 is about 0.8396, halved
// about 0.4198. The puddle gives a log above 2, so the result is capped at 1. The deep lake gives
// a negative log, so it is floored at 0.
TEST(HoleCrowding, BigFishInLittleWater) {
  // Slot 0's largest fish is 24 inches, 13.824 lb; slot 1 is a non-fish catch that counts
  // nothing but takes half the weights. Capacity 8; one interior water cell (4, 4).
  const double meanMax = 0.5 * 13.824;
  struct Case {
    const char* what;
    float depth;
    bool weights;
    double expected;
  };
  const Case cases[] = {
      {"one cell 20 feet deep", 20.0f, true, 0.5 * std::log10(10.0 * 8 * meanMax / (4 * 20.0))},
      {"no species weights", 20.0f, false, 0.0},
      {"no water at all", -1.0f, true, 1.0},
      {"a shallow puddle", 0.5f, true, 1.0},
      {"a deep lake", 10000.0f, true, 0.0},
  };
  for (const Case& c : cases) {
    FishingWorld w;
    w.world.species[1].baseSpecies = kFirstNonFishSpecies;
    AllCells(w.hole(), -1.0f, test_terrain::kGrass);
    w.hole().depths[GridSpot::CellIndex(4, 4)] = c.depth;
    if (!c.weights) w.hole().speciesWeights.weights.fill(0.0f);
    EXPECT_NEAR(HoleCrowding(w.catalogue, w.world, w.hole()), c.expected, 1e-4) << c.what;
  }
  // Edge cells count twice.
  FishingWorld w;
  AllCells(w.hole(), -1.0f, test_terrain::kGrass);
  w.hole().depths[GridSpot::CellIndex(0, 4)] = 10.0f;
  w.world.species[1].baseSpecies = kBassSpecies;
  EXPECT_NEAR(HoleCrowding(w.catalogue, w.world, w.hole()), 0.5 * std::log10(10.0 * 8 * 13.824 / 80.0), 1e-4);
}

// These cases put the bass's depth range between 2 and 10 feet, both ends excluded. A liked bottom
// (preference 2) cancels a bad depth. A hated one (-128) enters the product as 129, so the penalty
// is 0.0001 * 129 * 100 * 1.15, about 1.48.
TEST(HabitatPenalties, ZeroWhenTheHoleSuitsOneOrMoreWhenNot) {
  struct Case {
    const char* what;
    float depth;        // every cell
    int8_t preference;  // of the bass for open water (kind 29)
    float habitatValue;
    float expected;
  };
  const Case cases[] = {
      {"good depth", 5.0f, 0, 47.0f, 0.0f},
      {"just deeper than the shallowest", 2.01f, 0, 47.0f, 0.0f},
      {"exactly the shallowest: not inside", 2.0f, 0, 47.0f, 1.0f},
      {"exactly the deepest: not inside", 10.0f, 0, 47.0f, 1.0f},
      {"bad depth", 50.0f, 0, 47.0f, 1.0f},
      {"bad depth, liked bottom", 50.0f, 2, 47.0f, 0.0f},
      {"a score of exactly 0", 50.0f, 1, 47.0f, 1.0f},
      {"liked, outside the preferred range", 50.0f, 2, 147.0f, 0.0f},
      {"hated bottom", 50.0f, -128, 47.0f, 0.0001f * 129 * 100 * 1.15f},
      {"land only", -1.0f, 0, 47.0f, 1.0f},
  };
  for (const Case& c : cases) {
    FishingWorld w;
    AllCells(w.hole(), c.depth, test_terrain::kWater);
    w.hole().habitatValue = c.habitatValue;
    (*w.species)[kBassSpecies].terrainPreference[29] = c.preference;
    EXPECT_NEAR(HabitatPenalties(w.catalogue, w.world, w.hole())[kBassSpecies], c.expected, 1e-3) << c.what;
  }
}

// With every weight zero the species draw falls through to the last slot, 31.
TEST(CreateFish, AHoleWithoutWeightsGivesTheLastSpecies) {
  FishingWorld w;
  w.hole().speciesWeights.weights.fill(0.0f);
  ScriptShell shell("");
  FishingContext c = w.Context(shell);
  StockHole(c, 0, 20);
  for (const Fish& f : w.visit.fish) EXPECT_EQ(f.species, 31);
}

// largeShare 1 draws every bass from the large range. At 50 feet the depth is outside its range,
// so the penalty cuts fish down toward the normal minimum.
TEST(CreateFish, AnUnsuitableHoleKeepsTheFishSmall) {
  for (bool suits : {true, false}) {
    FishingWorld w;
    w.hole().speciesWeights.weights = {};
    w.hole().speciesWeights.weights[0] = 1.0f;
    (*w.species)[kBassSpecies].largeShare = 1.0f;
    AllCells(w.hole(), suits ? 5.0f : 50.0f, test_terrain::kWater);
    ScriptShell shell("");
    FishingContext c = w.Context(shell);
    StockHole(c, 0, 32);
    double longest = 0;
    for (const Fish& f : w.visit.fish) longest = std::max(longest, f.length);
    if (suits)
      EXPECT_GT(longest, 12.0) << "large fish from 6 to 24 inches";
    else
      EXPECT_LE(longest, 8.0 + 2.0) << "cut to the normal minimum, 8 inches, but for the rare outgrown one";
  }
}

TEST(Placement, ColumnAndRowOfTheOnlyWaterCell) {
  FishingWorld w;
  AllCells(w.hole(), -1.0f, test_terrain::kGrass);
  w.hole().depths[GridSpot::CellIndex(7, 3)] = 6.0f;  // column 7, row 3: placement cell 37
  const BaseSpecies& bass = (*w.species)[kBassSpecies];
  // With only one candidate cell, any draw from 0 up to just under 1 lands on it.
  for (float r : {0.0f, 0.5f, 0.999f}) EXPECT_EQ(PlacementCell(w.catalogue, w.world, w.hole(), bass, r), 37);
  ScriptShell shell("");
  FishingContext c = w.Context(shell);
  StockHole(c, 0, 10);
  for (const Fish& f : w.visit.fish) {
    EXPECT_EQ(CellOf(f.x), 7);
    EXPECT_EQ(CellOf(f.y), 3);
    // Fish depth is in inches: the cell's 6 feet is 72 inches.
    EXPECT_LE(f.depth, 72.0f) << "no deeper than the water";
  }
}

TEST(Placement, AHoleWithNoCellToChooseKeepsItsFishInTheGrid) {
  FishingWorld w;
  AllCells(w.hole(), -3.0f, test_terrain::kGrass);
  const BaseSpecies& bass = (*w.species)[kBassSpecies];
  EXPECT_EQ(PlacementCell(w.catalogue, w.world, w.hole(), bass, 0.5f), -1);
  // With no water at all the centre is used: column 4 + 10 * row 4 = 44. The deepest of two water
  // cells, column 6 and row 1, gives 16.
  EXPECT_EQ(FallbackCell(w.hole()), 44);
  w.hole().depths[GridSpot::CellIndex(2, 8)] = 1.0f;
  w.hole().depths[GridSpot::CellIndex(6, 1)] = 3.0f;
  EXPECT_EQ(FallbackCell(w.hole()), 16) << "the deepest water: column 6, row 1";
  // Water the species hates everywhere and no suitable depth: nothing can be chosen.
  AllCells(w.hole(), 50.0f, test_terrain::kWater);
  (*w.species)[kBassSpecies].terrainPreference[29] = -128;
  EXPECT_EQ(PlacementCell(w.catalogue, w.world, w.hole(), bass, 0.5f), -1);
  for (float depth : {-3.0f, 50.0f}) {
    AllCells(w.hole(), depth, depth < 0 ? test_terrain::kGrass : test_terrain::kWater);
    ScriptShell shell("");
    FishingContext c = w.Context(shell);
    StockHole(c, 0, 32);
    for (const Fish& f : w.visit.fish) {
      EXPECT_TRUE(f.x >= 0 && f.x <= 100 && f.y >= 0 && f.y <= 100) << f.x << "," << f.y;
      EXPECT_GE(f.depth, 0.0f);
    }
  }
}

// The lengths 41, 40, 20, 12 and 11.9 bracket the class boundaries for a normal range of 10 to 20
// inches: one boundary lies between 40 and 41, another between 11.9 and 12.
TEST(PictureScale, BySizeClass) {
  BaseSpecies s;
  s.normalMinLength = 10;
  s.normalMaxLength = 20;
  EXPECT_EQ(PictureScaleFor(s, 41), 3.0f);
  EXPECT_EQ(PictureScaleFor(s, 40), 2.0f);
  EXPECT_EQ(PictureScaleFor(s, 20), 1.0f);
  EXPECT_EQ(PictureScaleFor(s, 12), 1.0f);
  EXPECT_EQ(PictureScaleFor(s, 11.9), 0.5f);
}

// One bass-slot fish at (45, 45), the middle of cell (4, 4), 30 inches deep and 12 inches long;
// tests change it through fish().
struct OneFish {
  FishingWorld w;
  ScriptShell shell{""};
  FishingContext c = w.Context(shell);
  OneFish() {
    w.visit.fish.resize(1);
    Fish& f = fish();
    f.species = 0;
    f.x = 45.0f;
    f.y = 45.0f;
    f.depth = 30.0f;
    f.length = 12.0;
  }
  Fish& fish() { return w.visit.fish[0]; }
};

// (48, 41) is still cell (4, 4). x = 55 is cell (5, 4), made land here. x = 35 is cell 3, whose
// default 8 feet caps depth at 96 inches. x = 140 clamps into cell 9, where the fish already is. y
// = -30 clamps to 0, and a depth of -5 to 0.
TEST(MoveFish, StaysInItsCellOnLandAndInTheGrid) {
  OneFish o;
  o.w.hole().depths[GridSpot::CellIndex(5, 4)] = -1.0f;
  MoveFish(o.c, 0, 48.0f, 41.0f, 80.0f);
  EXPECT_EQ(o.fish().x, 45.0f) << "a move within the cell is ignored, depth included";
  EXPECT_EQ(o.fish().depth, 30.0f);
  MoveFish(o.c, 0, 55.0f, 45.0f, 30.0f);
  EXPECT_EQ(o.fish().x, 45.0f) << "land";
  // Good depth everywhere, so the chance is 50 %: some tries move it.
  for (int i = 0; i < 20 && o.fish().x == 45.0f; ++i) MoveFish(o.c, 0, 35.0f, 45.0f, 200.0f);
  EXPECT_EQ(o.fish().x, 35.0f);
  EXPECT_EQ(o.fish().depth, 96.0f) << "no deeper than the new cell's 8 feet";
  o.fish().x = 95.0f;
  for (int i = 0; i < 20 && o.fish().x == 95.0f; ++i) MoveFish(o.c, 0, 140.0f, 45.0f, -5.0f);
  EXPECT_EQ(o.fish().x, 95.0f) << "100 lies in the same (last) cell";
  for (int i = 0; i < 40 && o.fish().y == 45.0f; ++i) MoveFish(o.c, 0, 95.0f, -30.0f, -5.0f);
  EXPECT_EQ(o.fish().y, 0.0f);
  EXPECT_EQ(o.fish().depth, 0.0f);
}

// The fish notices only with an active rig carrying bait, a length at least the bait's minimum,
// and a nonzero attraction; a failure leaves it idle.
TEST(NoticeLure, NeedsABaitABigEnoughFishAndLuck) {
  OneFish o;
  EXPECT_FALSE(NoticeLure(o.c, 0)) << "no bait";
  EXPECT_EQ(o.fish().state, fish_state::kIdle);
  o.w.session.activeRig = 2;
  o.w.session.rigs[2].bait = test_items::kWorm;
  EXPECT_TRUE(NoticeLure(o.c, 0)) << "attraction 100 at full activity is certain";
  EXPECT_EQ(o.fish().state, fish_state::kLooking);
  EXPECT_EQ(o.fish().rigIndex, 2);
  o.fish().length = 4.0;
  EXPECT_FALSE(NoticeLure(o.c, 0)) << "shorter than the bait's minimum";
  o.fish().length = 12.0;
  o.w.reactions->item[kBassSpecies][test_items::kWorm].attraction = 0.0f;
  EXPECT_FALSE(NoticeLure(o.c, 0));
  EXPECT_EQ(o.fish().state, fish_state::kIdle);
}

// The fish alarm needs both the depth finder in the inventory and the preference on; it then plays
// the one sound when the newcomer arrives. The count stays 3 because the replacement takes slot 0.
TEST(MoveFreeFish, ALeavingFishIsReplacedAtOnce) {
  OneFish o;
  o.w.visit.fish.resize(3, o.fish());
  o.w.character.inventory[kFishAlarmDepthFinderItem] = 1;
  o.w.preferences.fishAlarm = 1;
  o.fish().state = fish_state::kLeaving;
  o.fish().x = 99.0f;
  bool redraw = false;
  for (int i = 0; i < 50 && !redraw; ++i) redraw = MoveFreeFish(o.c, 0);
  EXPECT_TRUE(redraw);
  EXPECT_EQ(o.w.visit.fish.size(), 3u);
  EXPECT_EQ(o.fish().state, fish_state::kIdle);
  EXPECT_LE(o.fish().x, 100.0f);
  EXPECT_EQ(o.shell.Transcript(), std::vector<std::string>{"sound \"st46.b3\" once"});
}

// The loop stops as soon as the fishAtLure hook fires, and by then the fish must be within 10
// units, in x plus y, of the lure.
TEST(MoveFreeFish, AnInterestedFishSwimsToTheLure) {
  OneFish o;
  Rig& rig = o.w.session.rigs[0];
  rig.bait = test_items::kWorm;
  rig.lureX = 85.0f;
  rig.lureY = 85.0f;
  rig.lureDepth = 3.0f;
  o.fish().state = fish_state::kLooking;
  o.fish().x = 55.0f;
  o.fish().y = 55.0f;
  int atLure = 0;
  o.w.hooks.fishAtLure = [&](int i) {
    ++atLure;
    EXPECT_EQ(i, 0);
  };
  for (int tick = 0; tick < 400 && !atLure; ++tick) MoveFreeFish(o.c, 0);
  EXPECT_GT(atLure, 0);
  EXPECT_LT(std::fabs(o.fish().x - 85.0f) + std::fabs(o.fish().y - 85.0f), 10.0f);
}

// With leapFactor 47 the first tick starts a leap at speed 1. From half an inch deep the fish
// rises 0.1, 0.15 and 0.2, a total of 0.45, and stays under; the fourth rise, 0.25, breaks the
// surface.
TEST(MoveFreeFish, ALeapEndsWithASplash) {
  OneFish o;
  (*o.w.species)[kBassSpecies].leapFactor = 47.0f;  // always leaps
  MoveFreeFish(o.c, 0);
  EXPECT_EQ(o.fish().state, fish_state::kLeap);
  EXPECT_EQ(o.fish().speed, 1.0f);
  // Half an inch under: rising 0.1, 0.15, 0.2 and 0.25 inches it breaks the surface.
  o.fish().depth = 0.5f;
  for (int i = 0; i < 3; ++i) MoveFreeFish(o.c, 0);
  EXPECT_EQ(o.fish().state, fish_state::kLeap);
  MoveFreeFish(o.c, 0);
  EXPECT_EQ(o.fish().state, fish_state::kIdle);
  EXPECT_EQ(o.fish().depth, 1.0f);
  EXPECT_EQ(o.shell.Transcript(), std::vector<std::string>{"sound \"st43.b3\" once"});
}

// Slot 2 moves into slot 0, so the rig hooked on 2 must now point at 0. The biting fish was the
// removed one, so it becomes -1. Releasing the hole keeps the count of 2.
TEST(RemoveFish, TheLastFishTakesTheSlot) {
  OneFish o;
  o.w.visit.fish.resize(3, o.fish());
  o.w.visit.fish[2].length = 30.0;
  o.w.visit.counterIndex = 5;
  o.w.character.holeFish[5] = 3;
  o.w.session.rigs[1].hookedFish = 2;
  o.w.visit.bitingFish = 0;
  RemoveFish(o.c, 0);
  ASSERT_EQ(o.w.visit.fish.size(), 2u);
  EXPECT_EQ(o.w.visit.fish[0].length, 30.0);
  EXPECT_EQ(o.w.character.holeFish[5], 2);
  EXPECT_EQ(o.w.session.rigs[1].hookedFish, 0) << "the hooked fish moved to slot 0";
  EXPECT_EQ(o.w.visit.bitingFish, -1) << "the biting fish is gone";
  ReleaseHole(o.w.visit);
  EXPECT_TRUE(o.w.visit.fish.empty());
  EXPECT_EQ(o.w.character.holeFish[5], 2) << "the hole keeps its count";
}

}  // namespace
}  // namespace b3
