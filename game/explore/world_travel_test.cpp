#include "game/explore/world_travel.h"

#include <gtest/gtest.h>

#include "game/data/world_value.h"

namespace b3 {
namespace {

// A world whose value comes from its grade and hours alone (no holes, nothing in store).
World PricedWorld() {
  World w;
  w.name = "Test Pond";
  w.author = "Tester";
  w.valueGrade = 10;
  w.areas.push_back(MapArea{0, 0, 2, 2, 1, 0, 0});
  w.tiles.assign(4, 1);
  return w;
}

TEST(WorldTravel, AWorldPricedAtItsValueIsEligibleAndOneCentLessIsNot) {
  const Catalogue catalogue;
  World w = PricedWorld();
  const float value = WorldValue(w, catalogue);
  ASSERT_GT(value, 1.0f);
  w.price = value;
  EXPECT_TRUE(IsEligible(w, catalogue));
  w.price = value - 0.01f;
  EXPECT_FALSE(IsEligible(w, catalogue));
  // A single hole makes any world ineligible.
  w.price = 9999.0f;
  w.holes.emplace_back();
  EXPECT_FALSE(IsEligible(w, catalogue));
}

TEST(WorldTravel, TheInformationSaysWhatKindOfWorldItIs) {
  World w = PricedWorld();
  w.price = 12.5f;
  EXPECT_EQ(WorldInformation(w, true),
            "World Name: Test Pond\nCreated By: Tester\nPrice:   12.50\nBase World\nIs eligible for records "
            "contests!\n");
  w.fishOnlyOnce = 1;
  EXPECT_EQ(
      WorldInformation(w, false),
      "World Name: Test Pond\nCreated By: Tester\nPrice:   12.50\nFish Only Once World\nIs NOT eligible "
      "for records contests!\n");
}

}  // namespace
}  // namespace b3
