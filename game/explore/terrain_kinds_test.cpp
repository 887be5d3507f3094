/*
 * Checks the kind tables against hand-picked kinds: who may enter, closed shore sides for each
 * mode, and the current, hazard, mooring and water predicates.
 */
#include "game/explore/terrain_kinds.h"

#include <gtest/gtest.h>

namespace b3 {
namespace {

// Covers the shared set (0, 26, 69), edge kinds such as 255 and 210 for walkers, and kinds in no
// set at all, such as 93, 97 and 209.
TEST(TerrainKinds, WhoMayEnterEachKind) {
  struct Case {
    int kind;
    bool onFoot, byBoat;
  } cases[] = {
      {0, true, true},     {26, true, true},  {69, true, true},   {1, true, false},   {93, false, false},
      {209, false, false}, {29, false, true}, {48, false, true},  {66, false, true},  {97, false, false},
      {197, true, true},   {198, true, true}, {255, true, false}, {211, false, true}, {210, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnterableOnFoot(c.kind), c.onFoot) << c.kind;
    EXPECT_EQ(EnterableByBoat(c.kind), c.byBoat) << c.kind;
  }
}

// 128 shows a single kind closing different sides for boats and walkers. 192 closes both east and
// west to a boat but leaves north open.
TEST(TerrainKinds, EdgeTilesCloseTheirOwnSidesForBoatsAndWalkers) {
  EXPECT_TRUE(SideClosed(128, Side::kEast, true));
  EXPECT_FALSE(SideClosed(128, Side::kEast, false));
  EXPECT_TRUE(SideClosed(128, Side::kWest, false));
  EXPECT_TRUE(SideClosed(192, Side::kEast, true));
  EXPECT_TRUE(SideClosed(192, Side::kWest, true));
  EXPECT_FALSE(SideClosed(192, Side::kNorth, true));
  EXPECT_TRUE(SideClosed(193, Side::kSouth, true));
  EXPECT_TRUE(SideClosed(175, Side::kSouth, false));
  EXPECT_FALSE(SideClosed(29, Side::kNorth, true));
}

// FlowOf(39) checks the mod-4 rule on a slow current, since 39 mod 4 = 3 gives west. The hazard
// pairs check both ends of grouped ranges and that non-hazards give 0.
TEST(TerrainKinds, CurrentsHazardsAndMoorings) {
  EXPECT_EQ(FlowOf(48), Side::kNorth);
  EXPECT_EQ(FlowOf(50), Side::kEast);
  EXPECT_EQ(FlowOf(39), Side::kWest);
  EXPECT_FALSE(IsFastCurrent(47));
  EXPECT_TRUE(IsFastCurrent(48));
  const int hazards[][2] = {{60, 60}, {114, 60},  {65, 63},   {118, 63}, {17, 17}, {75, 75},
                            {78, 78}, {210, 210}, {213, 211}, {29, 0},   {119, 0}};
  for (const auto& h : hazards) EXPECT_EQ(HazardClass(h[0]), h[1]) << h[0];
  EXPECT_EQ(BoatTypeOfMooring(26), 3);
  EXPECT_EQ(BoatTypeOfMooring(27), 5);
  EXPECT_EQ(BoatTypeOfMooring(28), 4);
  EXPECT_EQ(EmptyMooringOf(27), 34);
  EXPECT_TRUE(IsStillWater(33));
  EXPECT_FALSE(IsStillWater(32));
  EXPECT_TRUE(IsWaterForWalkers(209));
  EXPECT_FALSE(IsWaterForWalkers(69));
}

}  // namespace
}  // namespace b3
