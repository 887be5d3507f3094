/*
 * Checks the statistics text for a morning of three fish and a boot. The transcript is compared
 * against golden files and the screen lines against an exact list. A cleared session stands for a
 * skunked one. SaveTranscript's three outcomes are driven by scripted file-dialog answers: a file,
 * cancel, and a folder that does not exist. The fixture names every species and item so every
 * field of a catch line can be checked.
 */
#include "game/compete/session_stats.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "game/base/files.h"
#include "game/testing/test_shell.h"

namespace b3 {
namespace {

namespace fs = std::filesystem;

// B3_SOURCE_DIR must be defined by the build so the golden files are read from the source tree.
const fs::path kGolden = fs::path(B3_SOURCE_DIR) / "game" / "compete" / "golden";

class SessionStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every index gets a placeholder name, so any lookup in the table prints something
    // predictable.
    for (size_t s = 0; s < species_.size(); ++s) species_[s].name = "Base " + std::to_string(s);
    species_[23].name = "Largemouth Bass";
    species_[3].name = "Bluegill";
    species_[61].name = "Old Boot";
    for (size_t i = 0; i < items_.size(); ++i) items_[i].name = "Item " + std::to_string(i);
    items_[4].name = "Nightcrawler";
    items_[40].name = "Plastic Worm";
    world_.name = "Local Bass Lakes";
    // World slots 0, 1 and 2 map to base species 23, 3 and 61.
    world_.species[0] = {0, 1, "Largemouth Bass", 23, "None"};
    world_.species[1] = {0, 1, "Bluegill", 3, "None"};
    world_.species[2] = {0, 1, "Old Boot", 61, "None"};
    // Hole 1 is left unnamed.
    world_.holes.resize(3);
    world_.holes[0].name = "Lily Pads";
    world_.holes[2].name = "The Old Dock";
    character_.name = "Ann Angler";
  }

  // Land does the session bookkeeping that fishing would do: it adds the entry, raises catchCount,
  // counts base species 60 and up as non-fish, and raises the per-species count.
  void Land(uint8_t slot, int minute, double length, double weight, int points, uint8_t bait,
            uint8_t lineClass, uint8_t hole) {
    session_.catches.push_back({slot, minute, length, weight, bait, lineClass, hole, points});
    ++session_.catchCount;
    const int base = world_.species[slot].baseSpecies;
    if (base >= 60) ++session_.nonFishCount;
    ++session_.caughtBySpecies[static_cast<size_t>(base)];
  }

  // A morning at the lakes: three fish and a boot, a few losses.
  void Morning() {
    // Points 347 + 60 + 0 + 610 give the expected total of 1017. The expected lines print weights
    // in pounds and ounces, e.g. 3.47 as "3-07".
    Land(0, 12, 15.25, 3.47, 347, 40, 3, 0);
    Land(1, 47, 7.5, 0.4, 60, 4, 1, 2);
    Land(2, 63, 11.0, 2.0, 0, 4, 1, 2);
    Land(0, 118, 21.0, 6.1, 610, 40, 6, 0);
    session_.baitLost = 3;
    session_.itemsLost = 1;
    session_.lineLost = 35;
    session_.incidents = 2;
    session_.hookSetTries = 7;
    session_.hooksSet = 4;
    session_.gotAway = 2;
  }

  // Two session hours are passed here, so the output reads "Hours Fished: 2".
  SessionStatsSource Source() const { return {character_, session_, world_, 2, species_, items_}; }

  BaseSpeciesTable species_{};
  ItemTable items_{};
  World world_;
  CharacterRecord character_;
  SessionRecord session_;
};

// A missing golden file turns into readable text that fails the comparison instead of stopping the
// test.
std::string Golden(const char* name) {
  const auto bytes = ReadWholeFile(kGolden / name);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(missing)");
}

TEST_F(SessionStatsTest, TranscriptMatchesItsExpectedFile) {
  Morning();
  EXPECT_EQ(TranscriptText(Source()), Golden("transcript_morning.txt"));
  // An empty session gives the skunked transcript, without the per-species section.
  session_ = {};
  EXPECT_EQ(TranscriptText(Source()), Golden("transcript_skunked.txt"));
}

// The expected list also fixes the column widths and padding of every line.
TEST_F(SessionStatsTest, ScreenLines) {
  Morning();
  const auto lines = SessionStatsLines(Source());
  const std::vector<std::string> expected = {
      "Player: Ann Angler",
      "World: Local Bass Lakes",
      kSessionStatsHeader,
      " 12 Largemouth Bass                   15.25    3-07    347 Lily Pads                         8 "
      "Plastic Worm",
      " 47 Bluegill                           7.50    0-06     60 The Old Dock                      4 "
      "Nightcrawler",
      " 63 Old Boot                          11.00    2-00      0 The Old Dock                      4 "
      "Nightcrawler",
      "118 Largemouth Bass                   21.00    6-01    610 Lily Pads                        20 "
      "Plastic Worm",
      "Hours Fished: 2",
      "Number Caught by Species:",
      "Bluegill                          1",
      "Largemouth Bass                   2",
      "Old Boot                          1",
      "Total Fish Caught:   3 of  2 species!",
      "Non-Fish Caught:   1",
      "Total Points:    1017",
      "Bait Lost:   3",
      "Items Lost:   1",
      "Line Lost (feet):    35",
      "Incidents:  2",
      "Hook-Setting %:   4 /   7=  57.1",
      "  2 got away!",
  };
  EXPECT_EQ(lines, expected);
  session_.hookSetTries = 0;
  session_.hooksSet = 0;
  // Index 19 is the hook-setting line; with zero tries it has no percentage.
  EXPECT_EQ(SessionStatsLines(Source())[19], "Hook-Setting %:   0 /   0");
}

TEST_F(SessionStatsTest, SaveTranscriptWritesTheChosenFileAndSaysSo) {
  Morning();
  const fs::path dir = fs::temp_directory_path() / ("transcript_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path path = dir / "ann.txt";
  // The file dialog's three answers: a file, Cancel, a file in a folder that is not there.
  const std::string answers =
      "file \"" + path.string() + "\"\nfile cancel\nfile \"" + (dir / "no" / "x.txt").string() + "\"\n";
  testing::TestShell answering(dir, answers);

  EXPECT_EQ(SaveTranscript(answering, Source()), TranscriptResult::kSaved);
  EXPECT_EQ(answering.messages.back(), "File " + path.string() + " saved successfully!|other");
  const auto saved = ReadWholeFile(path);
  ASSERT_TRUE(saved);
  EXPECT_EQ(std::string(saved->begin(), saved->end()), TranscriptText(Source()));

  EXPECT_EQ(SaveTranscript(answering, Source()), TranscriptResult::kNotSaved);
  EXPECT_EQ(answering.messages.back(), "File not selected|other");
  // The folder "no" does not exist, so the write fails.
  EXPECT_EQ(SaveTranscript(answering, Source()), TranscriptResult::kNotSaved);
  EXPECT_EQ(answering.messages.back(), "Error saving file, not saved!|other");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace b3
