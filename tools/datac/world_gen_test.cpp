/*
 * Compiles the shipped world sources and the standard terrain set, writes each to its binary form
 * and reads it back, then checks the result against what the maps, holes and sounds are expected
 * to hold. Compiled builds slot N from wN.txt and records a failure unless the read-back World
 * equals the built one, so every later check also covers the file format. Extended appends lines
 * to a temporary copy of w0.txt, which lets the ambient-set and world-sound syntax be tested,
 * including input that must raise ContentError.
 */
#include "tools/datac/world_gen.h"

#include <gtest/gtest.h>

#include "game/base/files.h"
#include "game/data/world_file.h"
#include "game/data/world_list.h"
#include "tools/datac/generator.h"
#include "tools/datac/terrain_gen.h"

namespace b3::datac {
namespace {

// Tests read the real content tree under the source directory given at build time by
// B3_SOURCE_DIR.
const std::filesystem::path kContent = std::filesystem::path(B3_SOURCE_DIR) / "content";

// Returns the copy read back from the written bytes rather than the built World; a read failure or
// mismatch is only recorded, and the read World is still returned.
World Compiled(int slot) {
  World built = BuildWorld(kContent / "worlds" / ("w" + std::to_string(slot) + ".txt"));
  World read;
  EXPECT_EQ(ReadWorld(WriteWorld(built), read), kWorldOk);
  EXPECT_EQ(read, built);
  return read;
}

TEST(Worlds, EachLoadsWithItsSlotsNameAndIdentity) {
  for (int slot = 0; slot < 3; ++slot) {
    const World w = Compiled(slot);
    EXPECT_EQ(w.name, kWorldList[static_cast<size_t>(slot)].name);
    EXPECT_EQ(w.identity, ExpectedWorldIdentity(static_cast<size_t>(slot)));
    EXPECT_GE(w.holes.size(), 2u) << "a world with one hole is never eligible";
    for (const WorldSpecies& s : w.species) EXPECT_LT(s.baseSpecies, 64);
  }
}

TEST(Worlds, LookUpsFindWhatTheMapsShow) {
  const World park = Compiled(0);
  // These checks expect -1 where a cell lies in no area or hole.
  EXPECT_EQ(AreaAt(park, 0, 0), 1);
  EXPECT_EQ(AreaAt(park, 40, 5), -1);
  EXPECT_EQ(TileAt(park, 16, 10), 69);  // the "H" of Deep Middle
  // HoleAt gives an index into holes, hence the cast before subscripting; (16,10) is both the tile
  // checked above and a cell of Deep Middle.
  EXPECT_EQ(park.holes[static_cast<size_t>(HoleAt(park, 16, 10))].name, "Deep Middle");
  EXPECT_EQ(park.holes[static_cast<size_t>(HoleAt(park, 20, 3))].name, "Reed Bed");
  EXPECT_EQ(HoleAt(park, 15, 10), -1);
  EXPECT_EQ(TileAt(park, 14, 15), 26);                   // a rowboat at the dock
  EXPECT_EQ(TileAt(park, park.startX, park.startY), 5);  // the start is on the path

  const World lakes = Compiled(1);
  EXPECT_NE(lakes.secondBoatX, 0);
  EXPECT_NE(lakes.secondBoatY, 0);
  EXPECT_EQ(lakes.holes[static_cast<size_t>(HoleAt(lakes, 35, 12))].name, "Mill Pond Deep");

  const World river = Compiled(2);
  EXPECT_NE(river.secondBoatX, 0);
  // ASSERT ends the test here when the count differs, so rapids[0] below is never read from an
  // empty list.
  ASSERT_EQ(river.rapids.size(), 1u);
  EXPECT_EQ(RapidsAt(river, 8, 26), 0);
  EXPECT_EQ(TileAt(river, 8, 26), 66);
  EXPECT_EQ(river.rapids[0].runFlags[0], 1);  // downstream only
  EXPECT_EQ(river.rapids[0].runFlags[1], 0);
  EXPECT_EQ(TileAt(river, 12, 10), 37);  // current flowing south
}

TEST(Worlds, RiverTakeoutPathWalksTheBankBackToThePutIn) {
  const World river = Compiled(2);
  ASSERT_FALSE(river.takeoutPath.empty());
  // The takeout point: the start with every step taken back.
  int x = river.startX, y = river.startY;
  // Code 37 adds one to x, 38 adds one to y, 39 takes one from x and 40 takes one from y; summing
  // them from the start reaches the other end of the walk.
  for (uint8_t code : river.takeoutPath) {
    if (code == 37) ++x;
    if (code == 38) ++y;
    if (code == 39) --x;
    if (code == 40) --y;
  }
  // Every step of the walk lands on land a walker may enter (path or dock).
  for (uint8_t code : river.takeoutPath) {
    // Undoing the steps in the listed order from that end visits every cell back to the start;
    // from a start of (5,5) with steps 37, 37, 38 the end is (7,6) and the cells checked are
    // (6,6), (5,6) and (5,5).
    if (code == 37) --x;
    if (code == 38) --y;
    if (code == 39) ++x;
    if (code == 40) ++y;
    const uint8_t kind = TileAt(river, x, y);
    EXPECT_TRUE(kind == 5 || kind == 20) << "step onto kind " << int(kind) << " at " << x << "," << y;
  }
  EXPECT_EQ(x, river.startX);
  EXPECT_EQ(y, river.startY);
}

TEST(Worlds, HolesHaveWaterAndLand) {
  for (int slot = 0; slot < 3; ++slot) {
    const World w = Compiled(slot);
    for (const Hole& h : w.holes) {
      int water = 0;
      // A depth of zero or more counts as a water cell.
      for (float d : h.depths) water += d >= 0;
      EXPECT_GT(water, 20) << h.name;
      float weights = 0;
      for (float v : h.speciesWeights.weights) weights += v;
      EXPECT_GT(weights, 0) << h.name;
    }
  }
}

// Every map area and hole plays a set that has sounds: the built-in set 0 or one of the
// world's own (the built-in sets 1-15 are empty and would play one sound over and over).
TEST(Worlds, AmbientSetsHaveSounds) {
  for (int slot = 0; slot < 3; ++slot) {
    const World w = Compiled(slot);
    auto check = [&](int set, const std::string& where) {
      if (set == 0) return;
      EXPECT_GE(set, 200) << where;
      // Set N uses weightTables[2*(N-200)] and the table after it, so set 201 needs tables 2 and 3
      // to exist, and table 2 must sum above zero.
      const size_t table = 2 * static_cast<size_t>(set - 200);
      ASSERT_LT(table + 1, w.weightTables.size()) << where;
      float sum = 0;
      for (float v : w.weightTables[table].weights) sum += v;
      EXPECT_GT(sum, 0) << where;
    };
    // areaFlag and holeExtraB are the fields checked as ambient sets.
    for (const MapArea& a : w.areas) check(a.areaFlag, "an area of world " + std::to_string(slot));
    for (const Hole& h : w.holes) check(h.holeExtraB, h.name);
  }
}

// A copy of world 0 with more lines at its end.
World Extended(const std::string& more) {
  const auto source = ReadWholeFile(kContent / "worlds" / "w0.txt");
  EXPECT_TRUE(source);
  const auto file = std::filesystem::path(B3_BINARY_DIR) / "world_gen_test_w0.txt";
  std::string text(source->begin(), source->end());
  // The newline before the added text starts it on a fresh line even when w0.txt has no final
  // newline.
  EXPECT_TRUE(WriteFileAtomically(file, text + "\n" + more + "\n"));
  // The temporary file is removed whether BuildWorld returns or throws, and the exception is
  // rethrown so callers can test rejected input.
  try {
    World w = BuildWorld(file);
    std::filesystem::remove(file);
    return w;
  } catch (...) {
    std::filesystem::remove(file);
    throw;
  }
}

TEST(Worlds, OwnAmbientSetsAndSounds) {
  const World w = Extended("worldSound harbour.wav 0\nworldSound horn.wav 46\nambient 201 20:3 0:1.5 200:2");
  // Tables 0 and 1 come before set 201's pair; the i-th A:B pair is expected to set entry i of
  // table 3 to A and entry i of table 2 to B, so the three pairs fill entries 0 to 2 and entry 3
  // stays 0.
  ASSERT_EQ(w.weightTables.size(), 4u);
  EXPECT_EQ(w.weightTables[2].weights[0], 3.0f);
  EXPECT_EQ(w.weightTables[3].weights[0], 20.0f);
  EXPECT_EQ(w.weightTables[2].weights[1], 1.5f);
  EXPECT_EQ(w.weightTables[3].weights[2], 200.0f);
  EXPECT_EQ(w.weightTables[2].weights[3], 0.0f);
  ASSERT_EQ(w.sounds.size(), 2u);
  EXPECT_EQ(w.sounds[1].fileName, "horn.wav");
  EXPECT_EQ(w.sounds[1].slot, 46);
  World read;
  ASSERT_EQ(ReadWorld(WriteWorld(w), read), kWorldOk);
  EXPECT_EQ(read.weightTables, w.weightTables);

  // Each of these lines must make BuildWorld throw ContentError: a set number of 15, a pair whose
  // first number is 150, a weight with no colon, a sound name with "..", and a sound slot of 80.
  for (const char* bad : {"ambient 15 0:1", "ambient 200 150:1", "ambient 200 3", "worldSound ../x.wav 0",
                          "worldSound x.wav 80"}) {
    try {
      Extended(bad);
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const ContentError&) {
    }
  }
}

// Codes 0 to 255 must each have at least one frame whose kind equals the code and whose picture
// index lies within pictures; codes 256 to 287 may have no frames, and any they have index
// maskedPictures instead.
TEST(StandardTerrain, EveryKindHasAPictureAndObjectsAreMasked) {
  const TerrainSet set = BuildStandardTerrainSet(kContent / "terrain");
  ASSERT_EQ(set.types.size(), 288u);
  for (size_t code = 0; code < 256; ++code) {
    ASSERT_FALSE(set.types[code].frames.empty());
    for (const Frame& f : set.types[code].frames) {
      EXPECT_EQ(f.kind, code);
      EXPECT_LT(static_cast<size_t>(f.pictureIndex), set.pictures.size());
    }
  }
  for (size_t code = 256; code < 288; ++code)
    for (const Frame& f : set.types[code].frames)
      EXPECT_LT(static_cast<size_t>(f.pictureIndex), set.maskedPictures.size());
  EXPECT_GE(set.types[29].frames.size(), 2u) << "water is animated";
  TerrainSet read;
  // The terrain set must also survive a write and read unchanged.
  ASSERT_EQ(ReadTerrainSet(WriteTerrainSet(set), read), kTerrainSetOk);
  EXPECT_EQ(read, set);
}

}  // namespace
}  // namespace b3::datac
