/*
 * Builds the screensaver's starting species table: each distribution's list of base species
 * becomes a row of 64 flags, 1 for a listed species and 0 otherwise.
 */
#include "game/data/preferences.h"

#include <initializer_list>

namespace b3 {

namespace {

// The base species each distribution shows when the program starts.
const std::initializer_list<int> kDefaultDistributionSpecies[Preferences::kDistributions] = {
    {0, 3, 4, 5, 6, 7, 9, 15, 16, 23, 24, 62},
    {1, 8, 10, 11, 12, 14, 20, 21, 22, 29, 30, 32, 38},
    {33, 35, 36, 39, 40, 41, 42, 43, 46, 58},
    {10, 11, 13, 15, 16, 17, 19, 24, 25, 26, 28, 29, 31, 62},
    {27, 34, 37, 43, 44, 45, 46},
    {0, 16, 47, 48, 49, 50, 51, 52, 62},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 19},
    {33, 43, 44, 53, 54, 56, 57, 58},
    {0, 1, 14, 15, 21, 22, 55, 59},
    {31, 33, 39, 41, 43, 44, 45, 56},
    {4, 6, 13, 15, 16, 23, 24, 62},
    {33, 40, 43, 45, 46, 56, 57},
};

}  // namespace

std::array<std::array<int32_t, Preferences::kSpecies>, Preferences::kDistributions>
Preferences::DefaultDistributions() {
  // Value-initialised, so every species not listed stays 0; a species listed twice just sets its
  // flag to 1 again.
  std::array<std::array<int32_t, kSpecies>, kDistributions> table{};
  for (int d = 0; d < kDistributions; ++d)
    for (int s : kDefaultDistributionSpecies[d]) table[d][s] = 1;
  // Returned by value; the default initialiser of Preferences::distributionSpecies calls this for
  // each new object.
  return table;
}

}  // namespace b3
