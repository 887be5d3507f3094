/*
 * Tests the records viewer against a scripted test shell. Each test works in a per-process
 * temporary directory holding a records file with one eligible-worlds record. One test drives the
 * category and species dialogs through to Exit Records and checks the table titles and the
 * restored mode. Another checks that a missing or damaged file opens no view. A last test checks
 * how ScrollKey maps keys to axes and actions.
 */
#include "game/compete/records_viewer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "game/base/files.h"
#include "game/base/game_modes.h"
#include "game/compete/text_view.h"
#include "game/data/records_file.h"
#include "game/testing/test_shell.h"

namespace b3 {
namespace {

namespace fs = std::filesystem;

class RecordsViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the directory name keeps test processes that run at the same time from
    // sharing files.
    dir_ = fs::temp_directory_path() / ("records_viewer_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // Numbered names make each species' table title predictable, e.g. "Species 23".
    for (size_t s = 0; s < species_.size(); ++s) species_[s].name = "Species " + std::to_string(s);
    auto sets = std::make_unique<RecordsSets>();
    (*sets)[1].biggestOfSpecies[23][0].holder.angler = "Eligible Ann";
    ASSERT_EQ(SaveRecords(dir_ / kRecordsFileName, *sets), RecordsResult::kOk);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  BaseSpeciesTable species_{};
  ItemTable items_{};
};

TEST_F(RecordsViewerTest, CategoriesAndSpeciesAreChosenUntilExitRecords) {
  // The answers are used in order: category 1 with Eligible, species 23, category 1 with All,
  // Cancel on the species dialog, then Cancel on the category dialog.
  testing::TestShell shell(dir_,
                           "dialog ok 1008=1 1010=1\n"  // Biggest of a Species, Eligible
                           "dialog ok 1011=23\n"
                           "dialog ok 1008=1\n"
                           "dialog cancel\n"    // no species: species 0
                           "dialog cancel\n");  // Exit Records
  // This is the mode OpenRecordsView remembers and Exit Records must restore.
  shell.gameMode = mode::kMainMenu;
  auto viewer = OpenRecordsView(shell, dir_ / kRecordsFileName);
  ASSERT_NE(viewer, nullptr);
  shell.gameMode = mode::kRecordsFirst;
  ASSERT_TRUE(NextRecordsTable(shell, *viewer, species_, items_));
  EXPECT_EQ(viewer->lines[0], "The 10 Biggest Species 23 for Eligible Worlds");
  EXPECT_NE(viewer->lines[2].find("Eligible Ann"), std::string::npos);
  ASSERT_TRUE(NextRecordsTable(shell, *viewer, species_, items_));
  EXPECT_EQ(viewer->lines[0], "The 10 Biggest Species 0 for All Worlds");
  EXPECT_FALSE(NextRecordsTable(shell, *viewer, species_, items_));
  // Exit Records releases the loaded sets.
  EXPECT_EQ(viewer->sets, nullptr);
  EXPECT_EQ(shell.gameMode, mode::kMainMenu);
  const auto& events = shell.Script().Transcript();
  // The transcript shows the category dialog closed with cancel.
  EXPECT_NE(std::find(events.begin(), events.end(), "dialog 133 \"Select Records Category\" -> cancel"),
            events.end());
}

TEST_F(RecordsViewerTest, AMissingOrDamagedFileIsNoView) {
  // The first pass removes the file and the second writes text that is not a records file; both
  // must fail to open.
  for (const bool damaged : {false, true}) {
    if (damaged)
      ASSERT_TRUE(WriteFileAtomically(dir_ / kRecordsFileName, std::string("not records")));
    else
      fs::remove(dir_ / kRecordsFileName);
    testing::TestShell shell(dir_, "");
    EXPECT_EQ(OpenRecordsView(shell, dir_ / kRecordsFileName), nullptr);
    // Messages are recorded as text, a bar, then the icon.
    EXPECT_EQ(shell.messages, (std::vector<std::string>{"Error loading records file!|stop"}));
  }
}

// ScrollKey returns an empty optional for keys that do not scroll, such as letters and Enter.
TEST(ScrollKeys, PagesLinesAndEnds) {
  EXPECT_EQ(ScrollKey({key::kPageDown})->action, ScrollAction::kPageDown);
  EXPECT_EQ(ScrollKey({key::kHome})->action, ScrollAction::kTop);
  EXPECT_EQ(ScrollKey({key::kEnd})->action, ScrollAction::kBottom);
  EXPECT_EQ(ScrollKey({key::kUp})->action, ScrollAction::kLineUp);
  EXPECT_EQ(ScrollKey({key::kRight})->axis, ScrollAxis::kHorizontal);
  EXPECT_FALSE(ScrollKey({'A'}));
  EXPECT_FALSE(ScrollKey({key::kEnter}));
}

}  // namespace
}  // namespace b3
