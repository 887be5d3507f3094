/*
 * Checks that a fresh Preferences holds its default settings, and that the default species table
 * marks exactly the species listed in preferences.cpp.
 */
#include "game/data/preferences.h"

#include <gtest/gtest.h>

#include <numeric>

namespace b3 {
namespace {

TEST(Preferences, StartFromTheDefaults) {
  const Preferences p;
  EXPECT_EQ(p.afterCastSound, 1);
  EXPECT_EQ(p.bitesSpeaker, 1);
  EXPECT_EQ(p.bitesSoundCard, 0);
  EXPECT_FLOAT_EQ(p.distributionLength, 1.0f);
  EXPECT_EQ(p.maxScreensaverFish, 20);
  EXPECT_EQ(p.waterColour, 4);
  EXPECT_EQ(p.distribution, 0);
  EXPECT_FLOAT_EQ(p.speedupFactor, 4.0f);
  EXPECT_FLOAT_EQ(p.maxWaterline, 65.0f);
  EXPECT_EQ(p.waterGraphics, 1);
}

TEST(Preferences, DefaultDistributionsHoldTheirSpecies) {
  const auto table = Preferences::DefaultDistributions();
  // The sizes of the species lists in preferences.cpp. Summing a row of 0/1 flags counts its
  // marked species, e.g. 12 for the first distribution.
  const int counts[12] = {12, 13, 10, 14, 7, 9, 11, 8, 8, 8, 8, 7};
  for (int d = 0; d < 12; ++d)
    EXPECT_EQ(std::accumulate(table[d].begin(), table[d].end(), 0), counts[d]) << "distribution " << d + 1;
  EXPECT_EQ(table[0][62], 1);  // the first distribution shows species 62
  EXPECT_EQ(table[6][9], 1);   // the seventh shows 0-9 and 19
  // Species 10 comes right after the seventh list's run 0-9 and must stay unmarked.
  EXPECT_EQ(table[6][10], 0);
  EXPECT_EQ(table[11][57], 1);
  EXPECT_EQ(table[11][63], 0);
}

}  // namespace
}  // namespace b3
