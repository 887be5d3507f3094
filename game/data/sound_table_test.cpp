/*
 * Checks the standard names and a world's replacements, the plain-name rules, the bite tone
 * boundaries and the motor families. It also checks that each sound number the game plays names a
 * file listed as a "sound" line in content/sounds/table.txt under B3_SOURCE_DIR.
 */
#include "game/data/sound_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace b3 {
namespace {

TEST(SoundTable, SlotsTakeTheStandardNamesAndTheWorldsReplacements) {
  World world;
  world.sounds = {
      {"ducks.wav", 3},          // an ambient sound: not a slot of the table
      {"horn.wav", 46},          // replaces the chime
      {"../../etc/passwd", 17},  // not a plain name: the standard file stays
      {std::string("boat.wav\0\0\0", 11), 24},
      {"far.wav", 80},  // past the table
  };
  const SoundTable standard, table = SoundTable::ForWorld(world);
  EXPECT_EQ(standard.File(16), "st16.b3");
  EXPECT_EQ(standard.File(GameSound::kSnag), "st47.b3");
  EXPECT_EQ(standard.File(79), "st79.b3");
  EXPECT_EQ(standard.File(15), "");
  EXPECT_EQ(standard.File(80), "");
  EXPECT_EQ(table.File(GameSound::kChime), "horn.wav");
  EXPECT_EQ(table.File(GameSound::kHazard), "st17.b3");
  EXPECT_EQ(table.File(GameSound::kMotorRunBig), "boat.wav");
  EXPECT_EQ(table.File(3), "");
}

TEST(SoundTable, PlainFileNames) {
  // "..wav" passes, because only exactly "." and ".." are refused.
  for (const char* ok : {"st16.b3", "harbour.wav", "a b.wav", "..wav"})
    EXPECT_TRUE(IsPlainSoundFileName(ok)) << ok;
  for (const char* bad : {"", ".", "..", "../x.wav", "sub/x.wav", "sub\\x.wav", "c:x.wav", "/etc/passwd"})
    EXPECT_FALSE(IsPlainSoundFileName(bad)) << bad;
}

TEST(SoundTable, BiteTonesGoUpAnOctaveAtATime) {
  // Pairs of frequency and expected sound number, on both sides of each octave boundary at 50,
  // 100, 400, 1600 and 3200 Hz.
  const std::pair<double, int> cases[] = {{37, 32},   {49.9, 32}, {50, 33},   {99, 33},
                                          {100, 34},  {399, 35},  {400, 36},  {1599, 37},
                                          {1600, 38}, {3199, 38}, {3200, 39}, {4700, 39}};
  for (const auto& [hz, sound] : cases) EXPECT_EQ(static_cast<int>(BiteToneSound(hz)), sound) << hz;
}

TEST(SoundTable, EachMotorHasItsFamilysRunningSound) {
  // Indexed by motor number 0 to 7.
  const int expected[] = {22, 21, 23, 24, 21, 22, 23, 24};
  for (int motor = 0; motor < 8; ++motor)
    EXPECT_EQ(static_cast<int>(MotorRunningSound(motor)), expected[motor]) << motor;
}

TEST(SoundTable, EverySoundTheGamePlaysHasARecipe) {
  std::set<std::string> recipes;
  std::ifstream in(std::filesystem::path(B3_SOURCE_DIR) / "content/sounds/table.txt");
  ASSERT_TRUE(in);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first, file;
    // Keeps the second word of each line whose first word is "sound".
    if (words >> first >> file && first == "sound") recipes.insert(file);
  }
  const SoundTable table;
  // Slots 16 to 28, the bite tones 32 to 39, then 41 and 43 to 47; slots 29 to 31, 40 and 42 are
  // not checked.
  for (int n : {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 32,
                33, 34, 35, 36, 37, 38, 39, 41, 43, 44, 45, 46, 47})
    EXPECT_EQ(recipes.count(table.File(n)), 1u) << n;
}

}  // namespace
}  // namespace b3
