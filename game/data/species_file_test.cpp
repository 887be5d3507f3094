/*
 * Checks the species file format by round trip and by byte position. DistinctSpecies builds a
 * table in which the fields differ, and the writers turn it into bytes that the readers must give
 * back value for value. Other tests cut the bytes short, pad them, or read single fields at fixed
 * offsets to pin the layout. The loader tests write real temporary files, load them into a
 * Catalogue and also query its look-ups outside the table ranges.
 */
#include "game/data/species_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/data/catalogue.h"
#include "game/data/scramble.h"

namespace b3 {
namespace {

// A table in which every field of every species has its own value.
BaseSpeciesTable DistinctSpecies() {
  // Each field gets its own offset plus the species index, so a field read into the wrong place or
  // from the wrong record shows as a mismatch.
  BaseSpeciesTable t = NewBaseSpeciesTable();
  for (int i = 0; i < kBaseSpeciesCount; ++i) {
    BaseSpecies& s = t[i];
    const float f = static_cast<float>(i);
    s.preferredLow = 1.5f + f;
    s.preferredHigh = 2.5f + f;
    s.pointsPerPound = -1000 + 37 * i;
    s.maxSpeed = 3.25f + f;
    s.speedGain = 4.125f + f;
    s.depthLow = 5.5f + f;
    s.depthHigh = 600.0f + f;
    s.lightHookChance = 0.01f * f;
    s.getOffFactor = 0.7f + f;
    s.leapFactor = 0.3f + f;
    s.runFactor = 0.9f + f;
    s.staminaMin = 100 + i;
    s.staminaMax = 1000 + i;
    // 200 + i / 2 peaks at 231 and i * 3 at 189, both within a byte.
    s.suggestedDailyLimit = static_cast<uint8_t>(200 + i / 2);
    s.suggestedMinLength = static_cast<uint8_t>(i * 3);
    s.biteDuration = 77.0f + f;
    s.biteStrength = 33.0f + f;
    // The cast keeps the low byte, so high species wrap; values still differ hour by hour within a
    // record.
    for (int h = 0; h < 24; ++h) s.hourlyActivity[h] = static_cast<uint8_t>(i * 4 + h);
    s.teeth = 0.002f * f;
    for (int k = 0; k < 256; ++k) s.terrainPreference[k] = static_cast<int8_t>(k - 128 + i);
    s.secondName = "Second " + std::to_string(i);
    s.screensaverWeight = 12.0f - f;
    s.weightDivisor = 2000.0f + f;
    s.name = "Species number " + std::to_string(i);
    s.largeMinLength = 1.0f + f;
    s.normalMinLength = 2.0f + f;
    s.normalMaxLength = 3.0f + f;
    s.largeMaxLength = 4.0f + f;
    s.largeShare = 0.001f * f;
  }
  // Names of exactly 32 characters have no terminating zero in the file.
  t[5].name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcde";
  // A full-length second name of one byte above 127 checks that such bytes survive unchanged.
  t[5].secondName = std::string(32, '\xE9');
  return t;
}

// SCOPED_TRACE adds the species index to every failure message.
void ExpectSameSpecies(const BaseSpecies& a, const BaseSpecies& b, int i) {
  SCOPED_TRACE(i);
  EXPECT_EQ(a.preferredLow, b.preferredLow);
  EXPECT_EQ(a.preferredHigh, b.preferredHigh);
  EXPECT_EQ(a.pointsPerPound, b.pointsPerPound);
  EXPECT_EQ(a.maxSpeed, b.maxSpeed);
  EXPECT_EQ(a.speedGain, b.speedGain);
  EXPECT_EQ(a.depthLow, b.depthLow);
  EXPECT_EQ(a.depthHigh, b.depthHigh);
  EXPECT_EQ(a.lightHookChance, b.lightHookChance);
  EXPECT_EQ(a.getOffFactor, b.getOffFactor);
  EXPECT_EQ(a.leapFactor, b.leapFactor);
  EXPECT_EQ(a.runFactor, b.runFactor);
  EXPECT_EQ(a.staminaMin, b.staminaMin);
  EXPECT_EQ(a.staminaMax, b.staminaMax);
  EXPECT_EQ(a.suggestedDailyLimit, b.suggestedDailyLimit);
  EXPECT_EQ(a.suggestedMinLength, b.suggestedMinLength);
  EXPECT_EQ(a.biteDuration, b.biteDuration);
  EXPECT_EQ(a.biteStrength, b.biteStrength);
  EXPECT_EQ(a.hourlyActivity, b.hourlyActivity);
  EXPECT_EQ(a.teeth, b.teeth);
  EXPECT_EQ(a.terrainPreference, b.terrainPreference);
  EXPECT_EQ(a.secondName, b.secondName);
  EXPECT_EQ(a.screensaverWeight, b.screensaverWeight);
  EXPECT_EQ(a.weightDivisor, b.weightDivisor);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.largeMinLength, b.largeMinLength);
  EXPECT_EQ(a.normalMinLength, b.normalMinLength);
  EXPECT_EQ(a.normalMaxLength, b.normalMaxLength);
  EXPECT_EQ(a.largeMaxLength, b.largeMaxLength);
  EXPECT_EQ(a.largeShare, b.largeShare);
}

std::filesystem::path TempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  const auto path = std::filesystem::temp_directory_path() / ("b3_species_test_" + name);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return path;
}

TEST(BaseSpeciesFile, EveryFieldOfEveryRecordReadsBack) {
  const BaseSpeciesTable written = DistinctSpecies();
  const std::vector<uint8_t> bytes = WriteBaseSpecies(written);
  ASSERT_EQ(bytes.size(), kBaseSpeciesFileBytes);
  ASSERT_EQ(bytes.size(), 28032u);
  BaseSpeciesTable read = NewBaseSpeciesTable();
  ReadBaseSpecies(bytes, read);
  for (int i = 0; i < kBaseSpeciesCount; ++i) ExpectSameSpecies(read[i], written[i], i);
}

TEST(BaseSpeciesFile, RecordLayoutHasThePlainFieldsAtTheirOffsets) {
  const BaseSpeciesTable written = DistinctSpecies();
  const std::vector<uint8_t> bytes = WriteBaseSpecies(written);
  // Record 7 starts at 7 × 438 = 3066; the plain fields must appear at their record offsets
  // unscrambled.
  const size_t r = 7 * kBaseSpeciesRecordBytes;
  EXPECT_EQ(bytes[r + 0], written[7].hourlyActivity[0]);
  EXPECT_EQ(bytes[r + 23], written[7].hourlyActivity[23]);
  EXPECT_EQ(bytes[r + 164], written[7].suggestedDailyLimit);
  EXPECT_EQ(bytes[r + 165], written[7].suggestedMinLength);
  EXPECT_EQ(static_cast<int8_t>(bytes[r + 178]), written[7].terrainPreference[0]);
  EXPECT_EQ(static_cast<int8_t>(bytes[r + 433]), written[7].terrainPreference[255]);
  // The names are interleaved from the last character backwards, scrambled: byte 24 is
  // character 31 of the second name, byte 25 character 31 of the name, ...
  const std::string& name = written[5].name;
  const size_t r5 = 5 * kBaseSpeciesRecordBytes;
  // Offset 25 is slot 1 of the interleave, character 31 of name; offset 87 is 24 + 2 × 31 + 1,
  // character 0. Each byte is unscrambled with its absolute file offset.
  EXPECT_EQ(UnscrambleAt(ScrambledFile::Species, r5 + 25, bytes[r5 + 25]), static_cast<uint8_t>(name[31]));
  EXPECT_EQ(UnscrambleAt(ScrambledFile::Species, r5 + 87, bytes[r5 + 87]), static_cast<uint8_t>(name[0]));
  EXPECT_EQ(UnscrambleAt(ScrambledFile::Species, r5 + 24, bytes[r5 + 24]), 0xE9);
  // pointsPerPound at 120, scrambled.
  int32_t points = 0;
  ByteReader in(bytes);
  // 24 activity bytes, 64 name bytes and eight 4-byte fields give 24 + 64 + 32 = 120.
  in.Seek(r + 120);
  ReadScrambled(in, ScrambledFile::Species, points);
  EXPECT_EQ(points, written[7].pointsPerPound);
}

TEST(BaseSpeciesFile, AShortFileLoadsWhatItHoldsAndLeavesTheRestNew) {
  const BaseSpeciesTable written = DistinctSpecies();
  std::vector<uint8_t> bytes = WriteBaseSpecies(written);
  // Cut in the middle of species 3's maxSpeed (offset 124 of the record).
  bytes.resize(3 * kBaseSpeciesRecordBytes + 126);
  BaseSpeciesTable read = NewBaseSpeciesTable();
  ReadBaseSpecies(bytes, read);
  for (int i = 0; i < 3; ++i) ExpectSameSpecies(read[i], written[i], i);
  const BaseSpecies fresh;
  EXPECT_EQ(read[3].name, written[3].name);
  EXPECT_EQ(read[3].pointsPerPound, written[3].pointsPerPound);
  EXPECT_EQ(read[3].maxSpeed, fresh.maxSpeed);
  // weightDivisor (offset 88) lies before the cut, so its written value replaces the non-zero
  // default.
  EXPECT_EQ(read[3].weightDivisor, written[3].weightDivisor);
  EXPECT_EQ(read[3].screensaverWeight, fresh.screensaverWeight);
  // The reader has failed by record 4, so records 4-63 equal a default BaseSpecies.
  for (int i = 4; i < kBaseSpeciesCount; ++i) ExpectSameSpecies(read[i], fresh, i);

  // Bytes after the last record are ignored.
  std::vector<uint8_t> longer = WriteBaseSpecies(written);
  // Padding after the 64th record is never read.
  longer.resize(longer.size() + 100, 0xAB);
  ReadBaseSpecies(longer, read);
  ExpectSameSpecies(read[63], written[63], 63);
}

TEST(SpeciesTablesFile, EveryEntryReadsBackAndTheFileHasItsSize) {
  auto written = NewSpeciesTables();
  for (int s = 0; s < kBaseSpeciesCount; ++s) {
    for (int b = 0; b < kBaitCount; ++b) written->bait[s][b] = {0.001f * (s + b), 0.5f - 0.001f * b};
    for (int i = 0; i < kBaitLureCount; ++i)
      written->item[s][i] = {0.01f * i + s, 0.25f * i, 1.0f / (1 + s + i)};
  }
  const std::vector<uint8_t> bytes = WriteSpeciesTables(*written);
  // 64 blocks of 32 × 8 + 256 × 12 = 3328 bytes make 212992.
  ASSERT_EQ(bytes.size(), kSpeciesTablesFileBytes);
  ASSERT_EQ(bytes.size(), 212992u);
  auto read = NewSpeciesTables();
  ReadSpeciesTables(bytes, *read);
  for (int s = 0; s < kBaseSpeciesCount; ++s) {
    for (int b = 0; b < kBaitCount; ++b) {
      ASSERT_EQ(read->bait[s][b].stealChance, written->bait[s][b].stealChance);
      ASSERT_EQ(read->bait[s][b].swallowChance, written->bait[s][b].swallowChance);
    }
    for (int i = 0; i < kBaitLureCount; ++i) {
      ASSERT_EQ(read->item[s][i].attraction, written->item[s][i].attraction);
      ASSERT_EQ(read->item[s][i].minLength, written->item[s][i].minLength);
      ASSERT_EQ(read->item[s][i].hookSet, written->item[s][i].hookSet);
    }
  }
  // Block s starts at s * 3328: its first entry is the steal chance of bait 0.
  ByteReader in(bytes);
  // Block 9 starts at 29952; its bait entries take 32 × 8 = 256 bytes, so item 0's attraction
  // follows at 30208.
  in.Seek(9 * kSpeciesTablesBlockBytes + 32 * 8);
  float attraction = -1;
  ReadScrambled(in, ScrambledFile::SpeciesTables, attraction);
  EXPECT_EQ(attraction, written->item[9][0].attraction);
}

TEST(SpeciesTablesFile, AShortFileLeavesTheRestAtZero) {
  auto written = NewSpeciesTables();
  for (int s = 0; s < kBaseSpeciesCount; ++s)
    for (int i = 0; i < kBaitLureCount; ++i) written->item[s][i] = {1.0f, 2.0f, 3.0f};
  std::vector<uint8_t> bytes = WriteSpeciesTables(*written);
  // The cut falls two bytes into item 5's minLength of species 1. Items 0-4 are whole and item 5
  // keeps its attraction, while its minLength and everything after stay zero.
  bytes.resize(kSpeciesTablesBlockBytes + 32 * 8 + 12 * 5 + 6);  // into species 1, item 5
  auto read = NewSpeciesTables();
  ReadSpeciesTables(bytes, *read);
  EXPECT_EQ(read->item[0][255].hookSet, 3.0f);
  EXPECT_EQ(read->item[1][4].hookSet, 3.0f);
  EXPECT_EQ(read->item[1][5].attraction, 1.0f);
  EXPECT_EQ(read->item[1][5].minLength, 0.0f);
  EXPECT_EQ(read->item[1][6].attraction, 0.0f);
  EXPECT_EQ(read->item[63][0].attraction, 0.0f);
}

TEST(SpeciesLoaders, LoadTheTablesAndReportAFileThatCannotBeOpened) {
  Catalogue catalogue;
  // The load returns before touching the table when the path cannot be opened.
  EXPECT_EQ(LoadBaseSpecies("/nonexistent/d0.b3", catalogue.species), CatalogueFileError::kCannotOpen);
  EXPECT_EQ(LoadSpeciesTables("/nonexistent/d1.b3", *catalogue.reactions), CatalogueFileError::kCannotOpen);

  const BaseSpeciesTable written = DistinctSpecies();
  const auto d0 = TempFile("d0.b3", WriteBaseSpecies(written));
  ASSERT_EQ(LoadBaseSpecies(d0, catalogue.species), CatalogueFileError::kOk);
  EXPECT_EQ(catalogue.Species(23).name, "Species number 23");
  // The 32-character name of species 5 comes back whole, although the file has no zero after it.
  EXPECT_EQ(catalogue.Species(5).name.size(), 32u);

  auto tables = NewSpeciesTables();
  // Entries near the ends of the ranges check the [species][bait] storage order through the
  // catalogue's (bait, species) look-ups.
  tables->bait[62][31].swallowChance = 0.5f;
  tables->item[23][200].hookSet = 0.75f;
  const auto d1 = TempFile("d1.b3", WriteSpeciesTables(*tables));
  ASSERT_EQ(LoadSpeciesTables(d1, *catalogue.reactions), CatalogueFileError::kOk);
  EXPECT_EQ(catalogue.ReactionToBait(31, 62).swallowChance, 0.5f);
  EXPECT_EQ(catalogue.ReactionToItem(200, 23).hookSet, 0.75f);

  // An empty file opens: everything stays as a new table has it.
  const auto empty = TempFile("empty.b3", {});
  ASSERT_EQ(LoadBaseSpecies(empty, catalogue.species), CatalogueFileError::kOk);
  EXPECT_EQ(catalogue.Species(23).name, "");
  EXPECT_EQ(catalogue.Species(23).weightDivisor, BaseSpecies{}.weightDivisor);
  std::filesystem::remove(d0);
  std::filesystem::remove(d1);
  std::filesystem::remove(empty);
}

// Out-of-range species give the empty record, whose weightDivisor is 1000 rather than zero.
TEST(SpeciesLoaders, LookUpsOutsideTheTablesGiveNewRecords) {
  Catalogue catalogue;
  catalogue.species[0].name = "Zero";
  EXPECT_EQ(catalogue.Species(0).name, "Zero");
  EXPECT_EQ(catalogue.Species(-1).name, "");
  EXPECT_EQ(catalogue.Species(64).name, "");
  EXPECT_EQ(catalogue.Species(255).weightDivisor, 1000.0f);
  // Code 32 is a lure, outside the bait range 0-31, so the bait look-up misses.
  EXPECT_EQ(catalogue.ReactionToBait(32, 0).stealChance, 0.0f);  // lures have no bait reaction
  EXPECT_EQ(catalogue.ReactionToItem(256, 0).attraction, 0.0f);
  EXPECT_EQ(catalogue.ReactionToItem(0, 64).attraction, 0.0f);
}

}  // namespace
}  // namespace b3
