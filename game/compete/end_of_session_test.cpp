/*
 * Tests the screens after a two-player session, in which Ann has no catches and Bob has one. The
 * tests cover the statistics screens with their transcript questions, the settlement and saving of
 * the characters, saving when there is no records file, and the scrolled painting of a statistics
 * screen. The fixture builds everything in a temporary folder per process and removes that folder
 * after each test. Each test starts with an empty records file, and each character has a file path
 * in that folder.
 */
#include "game/compete/end_of_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/data/character_file.h"
#include "game/data/records_file.h"
#include "game/platform/png.h"
#include "game/platform/text.h"
#include "game/testing/test_shell.h"

namespace b3 {
namespace {

namespace fs = std::filesystem;

class EndOfSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs that happen at the same time in separate folders.
    dir_ = fs::temp_directory_path() / ("end_of_session_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    world_.name = "Local Bass Lakes";
    world_.species[0] = {0, 1, "Largemouth Bass", 23, "None"};
    for (int p = 0; p < 2; ++p) {
      characters_[p] = NewCharacter(p == 0 ? "Ann" : "Bob", Endowment::kNormal);
      characters_[p].filePath = (dir_ / (characters_[p].name + ".c3")).string();
      // Hole 7 starts at the cap of 32, to show that recovery stops there.
      characters_[p].holeFish[7] = 32;
      players_[p] = {&characters_[p], &sessions_[p]};
    }
    // This is Bob's single catch; catchCount and caughtBySpecies[23] are set by hand to match it.
    sessions_[1].catches.push_back({0, 30, 14.0, 1.5, 40, 2, 0, 150});
    sessions_[1].catchCount = 1;
    sessions_[1].caughtBySpecies[23] = 1;
    tournament_.isTournament = 1;
    // The settlement loads this records file; the second test removes it to check the failing
    // load.
    ASSERT_EQ(SaveRecords(dir_ / kRecordsFileName, RecordsSets{}), RecordsResult::kOk);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  World world_;
  TournamentSettings tournament_;
  Random random_{1};
  std::array<CharacterRecord, 2> characters_;
  std::array<SessionRecord, 2> sessions_{};
  std::array<SessionPlayer, 2> players_;
  BaseSpeciesTable species_{};
  ItemTable items_{};
};

TEST_F(EndOfSessionTest, EveryPlayersStatisticsThenTheSettlementAndTheSaving) {
  // The shell's own message boxes are answered Yes for the transcript: the file dialog answers.
  struct YesShell : testing::TestShell {
    using TestShell::TestShell;
    MsgAnswer Message(const std::string& text, MsgButtons buttons, MsgIcon icon) override {
      TestShell::Message(text, buttons, icon);
      // Every Yes/No question is answered Yes and anything else OK, while TestShell still notes
      // the message.
      return buttons == MsgButtons::kYesNo ? MsgAnswer::kYes : MsgAnswer::kOk;
    }
  } shell(dir_, "file cancel\nfile \"" + (dir_ / "bob.txt").string() + "\"\n");
  const SettlementContext context{world_, tournament_, 2, false, dir_ / kRecordsFileName, random_};
  std::vector<int> rigsReturned;
  EndOfSessionState state{
      players_,
      context,
      species_,
      items_,
      [&](const SessionPlayer& p) { rigsReturned.push_back(p.character == &characters_[0] ? 0 : 1); },
      {}};

  OpenAfterSessionStats(shell, state);
  EXPECT_EQ(shell.gameMode, mode::kSessionStatsAtEnd);
  EXPECT_EQ(KeyAfterSession(shell, state, 0), mode::SessionStatsAtEnd(1));
  EXPECT_EQ(shell.gameMode, mode::SessionStatsAtEnd(1));
  // No rigs come back until the last player's key.
  EXPECT_TRUE(rigsReturned.empty());
  bool released = false;
  // release is set only now, so the test can check that it runs while the end-of-session mode is
  // still set.
  state.release = [&] {
    EXPECT_EQ(shell.gameMode, mode::kEndOfSession);  // the settlement runs on the end-of-session screen
    released = true;
  };
  EXPECT_EQ(KeyAfterSession(shell, state, 1), mode::kMainMenu);
  EXPECT_TRUE(released);
  EXPECT_EQ(shell.gameMode, mode::kMainMenu);
  EXPECT_EQ(rigsReturned, (std::vector<int>{0, 1}));
  EXPECT_TRUE(fs::exists(dir_ / "bob.txt"));
  // The messages are Ann's question, the cancelled dialog's notice, then Bob's question, and the
  // settlement's messages last.
  ASSERT_GE(shell.messages.size(), 4u);
  EXPECT_EQ(shell.messages[0], "Want to save transcript file?|other");
  EXPECT_EQ(shell.messages[1], "File not selected|other");
  // The amount is printed in a field eight characters wide with two decimals, as "    1.50".
  EXPECT_EQ(shell.messages.back(),
            "Bob\nYour fishing prowess (or lack thereof) has earned you $    1.50|other");

  CharacterRecord bob;
  ASSERT_EQ(LoadCharacter(bob, characters_[1].filePath), kCharacterOk);
  // Bob's money is expected to grow by exactly the 1.50 named in the settlement message.
  EXPECT_FLOAT_EQ(bob.money, 47.0f + 1.5f);
  // The two session hours of the settlement context are added to hoursFished.
  EXPECT_EQ(bob.hoursFished, 2);
  // This expects hole 0 to reach 11 after gaining one fish.
  EXPECT_EQ(bob.holeFish[0], 11);  // holes recover one fish, up to 32
  EXPECT_EQ(bob.holeFish[7], 32);
  EXPECT_TRUE(fs::exists(characters_[0].filePath));
}

// FinishSession runs alone with no records file: one stop message is shown, and both characters
// are still saved.
TEST_F(EndOfSessionTest, WithoutRecordsTheCharactersAreStillSaved) {
  fs::remove(dir_ / kRecordsFileName);
  testing::TestShell shell(dir_, "");
  const SettlementContext context{world_, tournament_, 2, false, dir_ / kRecordsFileName, random_};
  EndOfSessionState state{players_, context, species_, items_, {}, {}};
  FinishSession(shell, state);
  EXPECT_EQ(shell.messages, (std::vector<std::string>{"Error loading records file!|stop"}));
  CharacterRecord ann;
  ASSERT_EQ(LoadCharacter(ann, characters_[0].filePath), kCharacterOk);
  // As expected here, Ann's hours are not added when the records file fails to load, but the holes
  // still recover.
  EXPECT_EQ(ann.hoursFished, 0);
  EXPECT_EQ(ann.holeFish[0], 11);
}

}  // namespace
}  // namespace b3

namespace b3 {
namespace {

// Paints Bob's statistics first unscrolled and then scrolled by 2 columns and 3 rows, and checks
// where the noted texts land.
TEST_F(EndOfSessionTest, StatisticsScreenScrollsByRowsAndColumns) {
  const SettlementContext context{world_, tournament_, 2, false, dir_ / kRecordsFileName, random_};
  EndOfSessionState state{players_, context, species_, items_, {}, {}};
  Surface surface(640, 480);
  // Noting records each drawn text with its position and font, for the checks below.
  SetTextNoting(true);
  ClearDrawnTexts();
  PaintSessionStats(surface, StatsSourceOf(state, 1), 0, 0);
  ASSERT_GE(DrawnTexts().size(), 4u);
  EXPECT_EQ(DrawnTexts()[0].text, "Player: Bob");
  EXPECT_EQ(DrawnTexts()[3].y, 3 * 14);  // one row of 14 pixels a line
  EXPECT_EQ(DrawnTexts()[3].font, "Courier New");
  ClearDrawnTexts();
  PaintSessionStats(surface, StatsSourceOf(state, 1), 2, 3);
  // Scrolled down 3 rows, the catch line comes to the top.
  EXPECT_EQ(DrawnTexts()[0].text.substr(0, 10), " 30 Largem");
  EXPECT_EQ(DrawnTexts()[0].x, 4 - 2 * 8);
  EXPECT_EQ(DrawnTexts()[0].y, 0);
  SetTextNoting(false);
  // When B3_SHOT_DIR is set, a picture of the unscrolled screen is written there, painted with
  // noting off.
  if (const char* shot = std::getenv("B3_SHOT_DIR")) {
    Surface clean(640, 480);
    PaintSessionStats(clean, StatsSourceOf(state, 1), 0, 0);
    WritePng(clean, fs::path(shot) / "session_stats.png");
  }
}

}  // namespace
}  // namespace b3
