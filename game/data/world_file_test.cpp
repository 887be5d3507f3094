/*
 * Tests the world file reader by writing worlds with WriteWorld and reading them back. A sample
 * world with every field changed from its default is compared whole after a round trip. Other
 * tests alter one part of it to check each refusal path: bad markers, truncation, oversized counts
 * and areas outside the tile block. A last test goes through the file system.
 */
#include "game/data/world_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace b3 {
namespace {

// A world with every field away from its initial value.
World SampleWorld() {
  // Every value differs from the World defaults, so a field the writer or reader drops, swaps or
  // misplaces shows up as a mismatch.
  World w;
  w.name = "Test Pond";
  w.author = "Someone";
  w.price = 12.5f;
  w.storeName = "Bait Shack";
  w.storeStock[3] = 1;
  w.storeStock[511] = 1;
  w.fishOnlyOnce = 1;
  w.holeBase = 64;
  w.identity = 0x5A;
  w.timeScale = 0.75f;
  // Area 0 is 3 x 2 from tile 1 (tiles 1 to 6), and area 1 is 2 x 2 from tile 7 (tiles 7 to 10).
  // Together they use exactly the 10 tiles below.
  w.areas = {MapArea{0, 0, 3, 2, 1, 0, 1}, MapArea{3, 0, 2, 2, 7, 1, 2}};
  // Kept equal to the number of areas, because the reader sets areaCount from the count it reads.
  w.areaCount = 2;
  w.tiles = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  w.valueGrade = 3;
  w.motorLimit = 25;
  w.allowedFrom = 5;
  w.allowedTo = 22;
  w.regulations = "Catch and release";
  Rapids r;
  r.x = 4;
  r.y = 2;
  // Cell (2, 7) is not symmetric, so a reader that swapped cx and cy would put the 50 at (7, 2)
  // and fail the comparison.
  r.cells[GridSpot::CellIndex(2, 7)] = 50;
  r.runFlags = {1, 0, 1, 0};
  w.rapids.push_back(r);
  w.sounds.push_back({"loon.b3", 3});
  w.sounds.push_back({"myst20.b3", 20});
  for (int i = 0; i < 32; ++i) {
    w.species[i].name = "Fish " + std::to_string(i);
    w.species[i].baseSpecies = static_cast<uint8_t>(i * 2);
    w.species[i].sizeFactor = 1.0f + i * 0.01f;
    w.species[i].maxLength = static_cast<float>(i);
  }
  w.species[5].pictureName = "perch.bmp";
  w.takeoutPath = {37, 37, 40, 39};
  WeightTable t;
  t.weights[7] = 2.0f;
  w.weightTables = {t, t};
  w.startX = 2;
  w.startY = 3;
  w.tournamentStartX = 4;
  w.tournamentStartY = 5;
  w.secondBoatX = 6;
  w.secondBoatY = 7;
  Hole h;
  h.name = "The Pier";
  h.x = 2;
  h.y = 1;
  h.cells[GridSpot::CellIndex(9, 0)] = 69;
  h.depths[GridSpot::CellIndex(0, 9)] = -1.0f;
  h.speciesWeights.weights[3] = 0.5f;
  h.capacity = 12;
  h.activity = 7.0f;
  h.habitatValue = 33.0f;
  h.snagChance = 2.5f;
  h.holeExtra = {1, 2, 3, 4};
  h.holeExtraA = 9;
  h.holeExtraB = 1;
  h.palette = 1;
  w.holes.push_back(h);
  TerrainType type;
  type.moveTime = -1.0f;
  type.terrainParam = 9;
  // The second frame gives this type's frames two different pictures and kinds.
  type.frames = {{26, 0}, {27, 10005}};
  w.terrain.types.push_back(type);
  Palette p;
  p.entries[4] = 0;
  w.terrain.palettes.push_back(p);
  Picture pic;
  pic.Set(1, 2, 77);
  w.terrain.pictures.push_back(pic);
  MaskedPicture m;
  m.transparent = 250;
  m.Set(31, 0, 3);
  w.terrain.maskedPictures.push_back(m);
  w.pictureNames = {"bridge.bmp"};
  return w;
}

TEST(WorldFile, RoundTripKeepsEveryStoredField) {
  const World original = SampleWorld();
  World read;
  ASSERT_EQ(ReadWorld(WriteWorld(original), read), kWorldOk);
  EXPECT_EQ(read, original);
}

TEST(WorldFile, SingleAreaAlwaysStartsAtTheFirstTile) {
  World w;
  // The area asks to start at tile 3. Because it is the only area, the reader resets this to 1.
  w.areas = {MapArea{0, 0, 2, 2, 3, 0, 0}};
  w.tiles = {1, 2, 3, 4};
  World read;
  ASSERT_EQ(ReadWorld(WriteWorld(w), read), kWorldOk);
  EXPECT_EQ(read.areas[0].tileOffset, 1);
}

TEST(WorldFile, TileOffsetBelowOneBecomesOne) {
  World w = SampleWorld();
  w.areas[1].tileOffset = -4;
  World read;
  ASSERT_EQ(ReadWorld(WriteWorld(w), read), kWorldOk);
  EXPECT_EQ(read.areas[1].tileOffset, 1);
}

TEST(WorldFile, NamesAreCutTo31Characters) {
  World w = SampleWorld();
  // A 40-character name keeps only 31 characters, because TextOf reserves the last of the 32
  // bytes.
  w.name = std::string(40, 'N');
  w.author = std::string(40, 'A');
  World read;
  ASSERT_EQ(ReadWorld(WriteWorld(w), read), kWorldOk);
  EXPECT_EQ(read.name, std::string(31, 'N'));
  EXPECT_EQ(read.author, std::string(31, 'A'));
}

TEST(WorldFile, MarkersAreChecked) {
  auto bytes = WriteWorld(SampleWorld());
  auto badStart = bytes;
  // Flipping one bit of the first byte changes the start marker. Flipping one of the last byte
  // changes the end marker.
  badStart[0] ^= 1;
  auto badEnd = bytes;
  badEnd.back() ^= 1;
  World a, b;
  EXPECT_EQ(ReadWorld(badStart, a), kWorldBadStart);
  EXPECT_EQ(ReadWorld(badEnd, b), kWorldBadEnd);
}

TEST(WorldFile, FileThatEndsEarlyIsRefusedAtEveryLength) {
  const auto bytes = WriteWorld(SampleWorld());
  // Starts at 4 so the start marker is always whole. Every shorter length must then end with
  // kWorldBadEnd instead of a crash or a false success.
  for (size_t n = 4; n < bytes.size(); ++n) {
    World w;
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
    EXPECT_EQ(ReadWorld(cut, w), kWorldBadEnd) << "cut at " << n;
  }
}

TEST(WorldFile, CountsBeyondTheTablesAreRefused) {
  struct Case {
    const char* what;
    void (*grow)(World&);
  };
  const Case cases[] = {
      {"types", [](World& w) { w.terrain.types.resize(TerrainSet::kMaxTypes + 1); }},
      {"frames", [](World& w) { w.terrain.types[0].frames.resize(TerrainType::kMaxFrames + 1); }},
      {"palettes", [](World& w) { w.terrain.palettes.resize(TerrainSet::kMaxPalettes + 1); }},
      {"pictures", [](World& w) { w.terrain.pictures.resize(TerrainSet::kMaxPictures + 1); }},
      {"masked", [](World& w) { w.terrain.maskedPictures.resize(TerrainSet::kMaxMaskedPictures + 1); }},
  };
  for (const auto& c : cases) {
    World w = SampleWorld();
    c.grow(w);
    World read;
    EXPECT_EQ(ReadWorld(WriteWorld(w), read), kWorldNoMemory) << c.what;
  }
}

TEST(WorldFile, AreasOutsideTheirTilesAreRefused) {
  World w = SampleWorld();
  // The block needs 7 + 4 = 11 tiles, one more than the 10 stored.
  w.areas[1].tileOffset = 8;  // 2 x 2 tiles from tile 8 of 10
  World read;
  EXPECT_EQ(ReadWorld(WriteWorld(w), read), kWorldBadEnd);
}

TEST(WorldFile, AreasOfMoreTilesThanAnyFileHoldsAreRefused) {
  // Two areas of 2^31 x 2^31 tiles would overflow the tile count.
  World w = SampleWorld();
  // The first area's product alone is far above INT32_MAX, so the reader refuses it before reading
  // any tiles.
  for (MapArea& a : w.areas) a.width = a.height = INT32_MAX;
  World read;
  EXPECT_EQ(ReadWorld(WriteWorld(w), read), kWorldBadEnd);
}

TEST(WorldFile, MissingFileCannotBeOpened) {
  World w;
  EXPECT_EQ(LoadWorld("/nonexistent/w9.b3", w), kWorldCannotOpen);
}

TEST(WorldFile, LoadsFromDisk) {
  // Writes the image to a temporary file, loads it by path, then removes the file.
  const auto path = std::filesystem::temp_directory_path() / "worlds_test_w.b3";
  const auto bytes = WriteWorld(SampleWorld());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  World w;
  EXPECT_EQ(LoadWorld(path, w), kWorldOk);
  EXPECT_EQ(w.name, "Test Pond");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace b3
