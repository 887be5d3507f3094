/*
 * Checks what the tackle tables hold without reading "d4.b3": the initial values from
 * NewTackleTables, what FinishTackleLoad adds (lure action classes, colour lists, hourly effects
 * and the built-in line, hook, weight and float tables), the out-of-range accessors, and the item
 * category names, ranges and lure colour names. Each check compares against literal tables written
 * out in the test, so a changed built-in value fails here by index.
 */
#include "game/data/tackle.h"

#include <gtest/gtest.h>

#include "game/data/items.h"

namespace b3 {
namespace {

// Runs the loader's after-steps on new tables with no file read between, so the tests see only the
// values the game supplies itself.
TackleTables Finished() {
  TackleTables t = NewTackleTables();
  FinishTackleLoad(t);
  return t;
}

TEST(TackleAfterSteps, LuresGetTheirActionClasses) {
  const TackleTables t = Finished();
  struct Case {
    int first, last, action;
  };
  // The ranges run from 32 to 255 without gaps, one after another; their lengths add up to 224,
  // which the count below checks, so a dropped or mistyped range changes the total.
  const Case cases[] = {
      {32, 63, 1},   {64, 79, 4},   {80, 132, 5},  {133, 133, 2}, {134, 151, 5}, {152, 152, 2},
      {153, 153, 5}, {154, 154, 2}, {155, 158, 5}, {159, 178, 3}, {179, 196, 5}, {197, 197, 3},
      {198, 199, 5}, {200, 200, 4}, {201, 221, 5}, {222, 222, 4}, {223, 229, 5}, {230, 230, 3},
      {231, 231, 2}, {232, 243, 3}, {244, 246, 5}, {247, 251, 3}, {252, 252, 5}, {253, 255, 3},
  };
  int checked = 0;
  for (const auto& c : cases)
    for (int code = c.first; code <= c.last; ++code, ++checked)
      EXPECT_EQ(t.baitLure[code].action, c.action) << code;
  EXPECT_EQ(checked, 224);
  // Baits keep the value of a new table.
  EXPECT_EQ(t.baitLure[0].action, 5);
}

// Each expected list is compared as a whole array, so both the colours and their order must match.
TEST(TackleAfterSteps, LuresGetTheirColourLists) {
  const TackleTables t = Finished();
  using Colours = std::array<uint8_t, 8>;
  struct Case {
    int lure;
    Colours colours;
  };
  // Several pairs share one list (32 and 34, 41 and 45, 60 and 82, 99 and 107, 116, 130 and 140),
  // while 141, 200 and 255 keep the plain 0-7 list of a new table.
  const Case cases[] = {
      {32, {0, 2, 1, 14, 15, 17, 16, 13}},   {34, {0, 2, 1, 14, 15, 17, 16, 13}},
      {35, {0, 14, 16, 15, 1, 27, 28, 26}},  {38, {0, 2, 1, 14, 15, 17, 6, 18}},
      {41, {0, 7, 3, 20, 5, 18, 2, 1}},      {45, {0, 7, 3, 20, 5, 18, 2, 1}},
      {44, {0, 27, 28, 14, 16, 15, 26, 31}}, {55, {0, 20, 15, 10, 7, 1, 5, 29}},
      {60, {0, 2, 1, 8, 7, 9, 5, 3}},        {82, {0, 2, 1, 8, 7, 9, 5, 3}},
      {72, {0, 10, 20, 9, 13, 1, 18, 17}},   {79, {0, 1, 13, 5, 3, 4, 7, 10}},
      {84, {0, 24, 25, 23, 31, 18, 17, 26}}, {99, {0, 24, 25, 23, 31, 9, 17, 26}},
      {107, {0, 24, 25, 23, 31, 9, 17, 26}}, {92, {0, 13, 2, 24, 5, 19, 1, 8}},
      {96, {0, 24, 25, 2, 29, 6, 20, 1}},    {115, {0, 1, 2, 6, 17, 3, 13, 18}},
      {116, {0, 2, 1, 6, 7, 5, 17, 22}},     {130, {0, 2, 1, 6, 7, 5, 17, 22}},
      {140, {0, 2, 1, 6, 7, 5, 17, 22}},     {128, {0, 2, 1, 7, 4, 5, 10, 18}},
      {133, {0, 20, 1, 2, 4, 6, 18, 3}},     {135, {0, 1, 20, 2, 29, 6, 5, 7}},
      {139, {0, 18, 31, 17, 9, 2, 22, 7}},   {141, {0, 1, 2, 3, 4, 5, 6, 7}},
      {200, {0, 1, 2, 3, 4, 5, 6, 7}},       {255, {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  for (const auto& c : cases) EXPECT_EQ(t.baitLure[c.lure].colours, c.colours) << c.lure;
  // Every lure 32-140 got a list of its own (none kept the plain 0-7).
  for (int code = 32; code <= 140; ++code)
    EXPECT_NE(t.baitLure[code].colours, (Colours{0, 1, 2, 3, 4, 5, 6, 7})) << code;
}

TEST(TackleAfterSteps, HourlyEffectsAreAHundredForEveryBaitAndLure) {
  TackleTables t = NewTackleTables();
  // Presetting one kind to 7 shows that FinishTackleLoad overwrites values already there, not just
  // zeros.
  t.baitLure[3].hourlyEffect.fill(7);
  FinishTackleLoad(t);
  // ASSERT stops at the first mismatch rather than reporting up to 256 × 24 = 6144 failures.
  for (const auto& kind : t.baitLure)
    for (uint8_t h : kind.hourlyEffect) ASSERT_EQ(h, 100);
}

// EXPECT_EQ compares floats exactly, so each literal must be the same float constant the built-in
// tables use.
TEST(TackleAfterSteps, BuiltInTablesHoldTheGamesValues) {
  const TackleTables t = Finished();
  EXPECT_EQ(t.lines[0].lineClass, 0);
  EXPECT_EQ(t.lines[0].testPounds, 2);
  EXPECT_EQ(t.lines[0].lineSensitivity, 3.0f);
  EXPECT_EQ(t.lines[11].lineClass, 7);
  EXPECT_EQ(t.lines[11].testPounds, 14);
  EXPECT_EQ(t.lines[16].lineSensitivity, 0.25f);
  EXPECT_EQ(t.lines[18].lineSensitivity, 0.47f);
  EXPECT_EQ(t.lines[23].testPounds, 50);
  EXPECT_EQ(t.lines[23].lineSensitivity, 0.15f);
  EXPECT_EQ(t.lines[26].lineSensitivity, 1.35f);
  EXPECT_EQ(t.lines[31].lineSensitivity, 0.2f);
  // The tippets (lines 24-31) are the classes 0-7 in order.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(t.lines[24 + k].lineClass, k);

  // Hook values in table order; entry 0 is 0.
  const float hooks[] = {0.0f, 1.0f, 1.3f, 1.5f, 1.7f, 2.5f, 6.0f, 20.0f,
                         1.0f, 1.8f, 1.5f, 2.1f, 1.3f, 1.7f, 1.8f, 3.5f};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(t.hooks[i].hookValue, hooks[i]) << i;
  const float ounces[] = {0.03125f, 0.0625f, 0.03125f, 0.0625f, 0.125f, 0.375f, 1.0f,  3.0f,
                          0.125f,   0.375f,  1.0f,     3.0f,    2.0f,   1.0f,   16.0f, 16.0f};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(t.weights[i].ounces, ounces[i]) << i;
  // Floats: signal factor and the buoyancy as stored (doubled).
  const float floats[16][2] = {{0.9f, 0.2f},  {0.7f, 0.4f},  {0.5f, 1.0f},   {0.3f, 0.8f},
                               {1.0f, 0.5f},  {1.8f, 0.1f},  {1.6f, 0.16f},  {1.4f, 0.25f},
                               {1.0f, 0.35f}, {2.3f, 0.04f}, {2.0f, 0.094f}, {1.5f, 0.2f},
                               {1.4f, 0.12f}, {1.1f, 0.44f}, {0.75f, 0.36f}, {0.5f, 0.8f}};
  // Buoyancy is compared as stored, that is, already doubled.
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(t.floats[i].signalFactor, floats[i][0]) << i;
    EXPECT_EQ(t.floats[i].buoyancy, floats[i][1]) << i;
  }
  const int tests[] = {2, 4, 6, 8, 10, 14, 20, 50};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(LineClassTest(c), tests[c]);
  // Both sides of the 0-7 class range are checked: one past the end and one before the start.
  EXPECT_EQ(LineClassTest(8), 0);
  EXPECT_EQ(LineClassTest(-1), 0);
}

// Checks every BaitLureKind default on one kind, then that each accessor returns a new-table
// record for an index just outside its table.
TEST(TackleTables, NewTablesHoldTheInitialValues) {
  const TackleTables t = NewTackleTables();
  const BaitLureKind& k = t.baitLure[200];
  EXPECT_EQ(k.lureParamA, 1.0f);
  EXPECT_EQ(k.sinkRate, 1.0f);
  EXPECT_EQ(k.retrieveFactor, 1.0f);
  EXPECT_EQ(k.lureParamB, 0.0f);
  EXPECT_EQ(k.lureParamC, 99.0f);
  EXPECT_EQ(k.fallOffChance, 0.001f);
  EXPECT_EQ(k.lureParamD, 0.0f);
  EXPECT_EQ(k.lureParamE, 9999.0f);
  EXPECT_EQ(k.lureParamF, 4.7f);
  EXPECT_EQ(k.action, 5);
  EXPECT_EQ(k.colours, (std::array<uint8_t, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
  // Look-ups outside the tables give new records.
  EXPECT_EQ(BaitLureOf(t, 256).sinkRate, 1.0f);
  EXPECT_EQ(RodAt(t, 32).lengthInches, 0);
  EXPECT_EQ(ReelAt(t, -1).capacity, 0);
  EXPECT_EQ(MotorAt(t, 8).horsepower, 0.0f);
  EXPECT_EQ(LineAt(t, 32).testPounds, 0);
  EXPECT_EQ(HookAt(t, 16).hookValue, 0.0f);
  EXPECT_EQ(WeightAt(t, 16).ounces, 0.0f);
  EXPECT_EQ(FloatAt(t, 16).buoyancy, 0.0f);
}

// Categories 19, 25 and 28 have their own number as their name and an empty range.
TEST(Categories, RangesNamesAndColourNames) {
  struct Case {
    int category;
    const char* name;
    int first, count;
  };
  const Case cases[] = {
      {0, "Bait", 0, 32},
      {1, "Lures - Soft Plastics", 32, 32},
      {2, "Lures - Crankbaits", 64, 16},
      {3, "Lures - Buzz/Sink/Spin/Spoon", 80, 40},
      {4, "Lures - Jigs", 120, 25},
      {5, "Lures - Imitations", 145, 13},
      {6, "Lures - Floating", 158, 21},
      {7, "Lures - Misc", 179, 21},
      {8, "Lures - Flies", 230, 26},
      {9, "Rods", 256, 32},
      {10, "Reels", 288, 32},
      {11, "Line", 320, 32},
      {12, "Motors", 352, 8},
      {13, "Visual Aids", 360, 8},
      {14, "Misc - Floats", 368, 16},
      {15, "Misc - Weights", 384, 16},
      {16, "Misc - Hooks", 400, 16},
      {17, "Special Items", 416, 8},
      {18, "Combos / Other", 480, 8},
      {19, "19", 0, 0},
      {25, "25", 0, 0},
      {26, "Leaders", 416, 4},
      {27, "Tippets", 344, 8},
      {28, "28", 0, 0},
      {29, "Lures (all)", 32, 224},
      {30, "Misc (all)", 368, 48},
      {31, "All Items", 0, 512},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(CategoryName(c.category), c.name);
    EXPECT_EQ(CategoryRange(c.category).first, c.first) << c.category;
    EXPECT_EQ(CategoryRange(c.category).count, c.count) << c.category;
  }
  // 32 is one past the last category number used, and -1 is one before the first.
  EXPECT_STREQ(CategoryName(32), "");
  EXPECT_EQ(CategoryRange(-1).count, 0);
  // Items 200-229, 424-479 and 488-511 belong to no listed category.
  for (int item : {205, 229, 424, 479, 488, 511})
    for (int c = 0; c < kListedCategoryCount; ++c) EXPECT_FALSE(CategoryRange(c).Contains(item)) << item;

  EXPECT_STREQ(LureColourName(0), "Default");
  EXPECT_STREQ(LureColourName(16), "Salt & Pepper");
  EXPECT_STREQ(LureColourName(23), "Red / White");
  EXPECT_STREQ(LureColourName(31), "Fluorescent");
  // 33 mod 32 = 1, so colour 33 shares the name of colour 1.
  EXPECT_STREQ(LureColourName(33), "Black");  // modulo 32
}

}  // namespace
}  // namespace b3
