/*
 * Checks the terrain set file: a written sample set reads back equal, pixels are stored column by
 * column, each error code appears, every truncated length is refused, each oversized count is
 * refused, and new entries have their initial values.
 */
#include "game/data/terrain_set.h"

#include <gtest/gtest.h>

namespace b3 {
namespace {

// The sample fills every section: a custom type and a default one, a palette with one changed
// entry, two pictures marked at opposite corners, and one masked picture.
TerrainSet SampleSet() {
  TerrainSet set;
  TerrainType water;
  water.name = "Still water";
  water.moveTime = 0.5f;
  water.terrainParam = 3;
  water.terrainByteA = 4;
  water.terrainByteB = 5;
  water.terrainByteC = 'w';
  water.frames = {{29, 0}, {29, 1}};
  set.types = {water, TerrainType{}};
  Palette p;
  p.entries[0] = 1;
  p.name = "Lake";
  set.palettes = {p};
  Picture a, b;
  a.Set(0, 31, 9);
  b.Set(31, 0, 200);
  set.pictures = {a, b};
  MaskedPicture m;
  m.transparent = 7;
  m.Set(5, 6, 7);
  set.maskedPictures = {m};
  return set;
}

TEST(TerrainSetFile, RoundTripKeepsEverything) {
  const TerrainSet original = SampleSet();
  TerrainSet read;
  ASSERT_EQ(ReadTerrainSet(WriteTerrainSet(original), read), kTerrainSetOk);
  EXPECT_EQ(read, original);
}

TEST(TerrainSetFile, PixelsAreStoredColumnByColumn) {
  TerrainSet set;
  Picture p;
  p.Set(1, 0, 42);  // column 1, row 0
  set.pictures = {p};
  const auto bytes = WriteTerrainSet(set);
  // marker, type count, palette count, picture count, then the pixels
  const size_t pixels = 4 + 4 + 1 + 4;
  // With no types or palettes, 4 + 4 + 1 + 4 = 13 bytes come before the pixels; column 1, row 0
  // landing 32 bytes further shows that each column is 32 pixels long.
  EXPECT_EQ(bytes[pixels + 32], 42);
}

TEST(TerrainSetFile, ErrorCodes) {
  const auto good = WriteTerrainSet(SampleSet());
  auto badStart = good;
  // These flip one bit inside the start marker and one inside the end marker, the last four bytes.
  badStart[1] ^= 1;
  auto badEnd = good;
  badEnd[badEnd.size() - 2] ^= 1;
  TerrainSet a, b;
  EXPECT_EQ(ReadTerrainSet(badStart, a), kTerrainSetBadStart);
  EXPECT_EQ(ReadTerrainSet(badEnd, b), kTerrainSetBadEnd);
  TerrainSet c;
  EXPECT_EQ(LoadTerrainSet("/nonexistent/d2.b3", c), kTerrainSetCannotOpen);
  EXPECT_EQ(TerrainSetLoadMessage("d2.b3"), "Error loading file d2.b3!");
}

TEST(TerrainSetFile, FileThatEndsEarlyIsRefusedAtEveryLength) {
  const auto bytes = WriteTerrainSet(SampleSet());
  // Starting at 4 keeps the start marker whole, so every cut must give BadEnd, not BadStart.
  for (size_t n = 4; n < bytes.size(); ++n) {
    TerrainSet set;
    EXPECT_EQ(ReadTerrainSet({bytes.begin(), bytes.begin() + static_cast<long>(n)}, set), kTerrainSetBadEnd)
        << "cut at " << n;
  }
}

TEST(TerrainSetFile, CountsBeyondTheTablesAreRefused) {
  const std::vector<void (*)(TerrainSet&)> grow = {
      [](TerrainSet& s) { s.types.resize(TerrainSet::kMaxTypes + 1); },
      [](TerrainSet& s) { s.types[0].frames.resize(TerrainType::kMaxFrames + 1); },
      [](TerrainSet& s) { s.palettes.resize(TerrainSet::kMaxPalettes + 1); },
      [](TerrainSet& s) { s.pictures.resize(TerrainSet::kMaxPictures + 1); },
      [](TerrainSet& s) { s.maskedPictures.resize(TerrainSet::kMaxMaskedPictures + 1); },
  };
  for (size_t i = 0; i < grow.size(); ++i) {
    TerrainSet set = SampleSet(), read;
    // Each case pushes exactly one table one entry past its limit.
    grow[i](set);
    EXPECT_EQ(ReadTerrainSet(WriteTerrainSet(set), read), kTerrainSetNoMemory) << "case " << i;
  }
}

TEST(TerrainSetFile, NewEntriesHaveTheirInitialValues) {
  const TerrainType t;
  EXPECT_EQ(t.name, "Unnamed Terrain                ");
  EXPECT_FLOAT_EQ(t.moveTime, 0.3f);
  EXPECT_EQ(t.terrainByteA, -1);
  EXPECT_EQ(t.terrainByteC, '?');
  const Palette p;
  EXPECT_EQ(p.entries[0], 10000);
  EXPECT_EQ(p.entries[255], 10255);
}

}  // namespace
}  // namespace b3
