/*
 * Tests the map look-ups, weighted drawing and terrain code fallback. Areas are laid out small
 * enough to check by hand. Tile bytes equal their indices, so TileAt results can be read off
 * directly. The expected values come from the rules documented on each function.
 */
#include "game/data/world.h"

#include <gtest/gtest.h>

namespace b3 {
namespace {

World TwoAreas() {
  World w;
  // Area 0: 4 x 3 at (10, 10); area 1: 2 x 2 at (12, 11), overlapping area 0.
  w.areas = {MapArea{10, 10, 4, 3, 1, 0, 0}, MapArea{12, 11, 2, 2, 13, 0, 0}};
  // Area 0 uses tiles 0 to 11 and area 1 starts at 1-based tile 13, so it uses tiles 12 to 15. The
  // 16 bytes cover both areas.
  for (int i = 0; i < 16; ++i) w.tiles.push_back(static_cast<uint8_t>(i));
  return w;
}

TEST(AreaAt, InsideGivesTheFirstAreaOutsideTheNearest) {
  const World w = TwoAreas();
  EXPECT_EQ(AreaAt(w, 10, 10), 1);
  EXPECT_EQ(AreaAt(w, 12, 11), 1);  // in both: the first wins
  EXPECT_EQ(AreaAt(w, 8, 8), -1);   // two left and two above area 0
  EXPECT_EQ(AreaAt(World{}, 0, 0), -1);
  World far = TwoAreas();
  far.areas[1] = MapArea{30, 30, 2, 2, 13, 0, 0};
  // (33, 33) is one step past area 1's corner at (31, 31) and far from area 0, so area 1 is the
  // nearest and the result is -(1 + 1).
  EXPECT_EQ(AreaAt(far, 33, 33), -2);
}

TEST(AreaAt, TiesGoToTheFirstArea) {
  World w;
  w.areas = {MapArea{0, 0, 1, 1, 1, 0, 0}, MapArea{4, 0, 1, 1, 2, 0, 0}};
  w.tiles = {0, 1};
  // (2, 0) is two columns from both areas, so the first area wins. (3, 0) is nearer area 1.
  EXPECT_EQ(AreaAt(w, 2, 0), -1);
  EXPECT_EQ(AreaAt(w, 3, 0), -2);
}

TEST(TileAt, InsideUsesTheAreaFormulaOutsideTheNearestEdge) {
  World w = TwoAreas();
  w.areas.pop_back();
  EXPECT_EQ(TileIndexAt(w, 10, 10), 0);
  // (13, 12) is row 2, column 3 of the 4-wide area 0, which gives 2 * 4 + 3 = 11.
  EXPECT_EQ(TileIndexAt(w, 13, 12), 2 * 4 + 3);
  EXPECT_EQ(TileIndexAt(w, 5, 11), 4);    // clamped to column 10
  EXPECT_EQ(TileIndexAt(w, 20, 30), 11);  // clamped to the bottom-right corner
  EXPECT_EQ(TileAt(w, 20, 30), 11);
  EXPECT_EQ(TileIndexAt(World{}, 0, 0), -1);
}

TEST(TileAt, AreaWhoseTilesAreMissingGivesNoTile) {
  World w;
  w.areas = {MapArea{0, 0, 4, 4, 1, 0, 0}};
  w.tiles = {9, 9};
  // The 4 x 4 area needs 16 tiles but only 2 exist, so there is no tile.
  EXPECT_EQ(TileIndexAt(w, 3, 3), -1);
  EXPECT_EQ(TileAt(w, 3, 3), 0);
}

TEST(IsAreaEdge, LooksDiagonallyOutward) {
  World w = TwoAreas();
  w.areas.pop_back();
  EXPECT_TRUE(IsAreaEdge(w, 10, 11));   // (9, 10) is outside
  EXPECT_TRUE(IsAreaEdge(w, 13, 11));   // (14, 12) is outside
  EXPECT_FALSE(IsAreaEdge(w, 11, 11));  // both diagonals inside
  EXPECT_FALSE(IsAreaEdge(w, 0, 0));    // not in an area at all
}

TEST(HoleAt, MatchesTheStoredPositionMinusOne) {
  World w;
  Hole h;
  h.x = 5;
  h.y = 7;
  w.holes = {h, h};
  Rapids r;
  r.x = 1;
  r.y = 1;
  w.rapids = {r};
  EXPECT_EQ(HoleAt(w, 4, 6), 0);
  // Holes store position + 1, so the hole stored at (5, 7) is found at (4, 6). Of the two equal
  // holes, the first is returned.
  EXPECT_EQ(HoleAt(w, 5, 7), -1);
  EXPECT_EQ(RapidsAt(w, 0, 0), 0);
  EXPECT_EQ(RapidsAt(w, 4, 6), -1);
}

TEST(PickWeighted, AllZeroWeightsPickTheLastEntry) {
  Random random(47);
  WeightTable t;
  // With every weight zero the draw always falls through to index 31.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(PickWeighted(t, random), 31);
}

TEST(PickWeighted, DrawsInProportionToTheWeights) {
  Random random(1);
  WeightTable t;
  t.weights[2] = 1.0f;
  t.weights[9] = 3.0f;
  int counts[32] = {};
  for (int i = 0; i < 4000; ++i) ++counts[PickWeighted(t, random)];
  EXPECT_EQ(counts[2] + counts[9], 4000);
  // Weights 1 and 3 give index 9 three quarters of the draws. The fixed seed keeps the count
  // repeatable.
  EXPECT_NEAR(counts[9] / 4000.0, 0.75, 0.03);
}

TEST(TerrainCodeFor, MissingPaletteFallsBackToTheBuiltInType) {
  World w;
  EXPECT_EQ(TerrainCodeFor(w, 0, 30), 10030);
  Palette p;
  p.entries[30] = 2;
  w.terrain.palettes = {p};
  EXPECT_EQ(TerrainCodeFor(w, 0, 30), 2);
  // Palette 1 does not exist, so byte 30 falls back to standard type 10030.
  EXPECT_EQ(TerrainCodeFor(w, 1, 30), 10030);
}

}  // namespace
}  // namespace b3
