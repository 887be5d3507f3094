/*
 * Drives the statistics screens through a test play state. The state holds two characters, Ann and
 * Bob, in a two-player, one-hour tournament, with an empty records file in a per-process
 * directory. One test checks that keys during the session scroll or return to the hole. The other
 * walks after the session through both players' statistics to the main menu. It then reloads Bob's
 * saved file to check his pay, hours and returned tackle.
 */
#include "game/compete/session_stats_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/data/character_file.h"
#include "game/data/records_file.h"
#include "game/testing/test_play.h"

namespace b3 {
namespace {

namespace fs = std::filesystem;

class SessionStatsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_);
    ASSERT_EQ(SaveRecords(dir_ / kRecordsFileName, RecordsSets{}), RecordsResult::kOk);
    PlayState& play = test_.play;
    play.world = std::make_unique<World>();
    play.world->name = "Local Bass Lakes";
    play.session.players = 2;
    play.session.sessionHours = 1;
    play.tournament.isTournament = 1;
    play.tournament.playerCount = 2;
    for (int p = 0; p < 2; ++p) {
      auto character =
          std::make_unique<CharacterRecord>(NewCharacter(p == 0 ? "Ann" : "Bob", Endowment::kNormal));
      character->filePath = (dir_ / (character->name + ".c3")).string();
      play.players[static_cast<size_t>(p)] = std::move(character);
    }
    // Bob's only catch: slot 0, minute 12, length 10, weight 2, bait 40, line class 2, hole 0, 200
    // points. At 100 points a dollar this is the $2.00 checked below.
    play.sessions[1].catches.push_back({0, 12, 10.0, 2.0, 40, 2, 0, 200});
    play.sessions[1].catchCount = 1;
    screens_ = std::make_unique<ScreenTable>();
    RegisterSessionStatsScreens(*screens_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Keys go to whichever handler is registered for the current mode, just as the game dispatches
  // them.
  void Key(int key) { screens_->Find(test_.shell.gameMode)->Key(test_.context, {key}); }

  fs::path dir_ = fs::temp_directory_path() / ("stats_screen_" + std::to_string(::getpid()));
  testing::TestPlay test_{dir_};
  std::unique_ptr<ScreenTable> screens_;
};

TEST_F(SessionStatsScreenTest, DuringTheSessionAKeyGoesBackToTheHole) {
  // The stored mode is the one a non-scroll key must restore.
  test_.play.sessions[1].playerMode = mode::Hole(3);
  test_.shell.currentPlayer = 1;
  ShowSessionStats(test_.context);
  EXPECT_EQ(test_.shell.gameMode, mode::SessionStats(1));
  // Page Down is a scroll key, so the mode does not change.
  Key(key::kPageDown);
  EXPECT_EQ(test_.shell.gameMode, mode::SessionStats(1));
  Key('A');
  EXPECT_EQ(test_.shell.gameMode, mode::Hole(3));
}

TEST_F(SessionStatsScreenTest, AfterTheSessionEveryPlayerThenTheSettlementAndTheMainMenu) {
  // Bob's first rig holds his rod, reel and 90 feet of line: they are his again.
  Rig& rig = test_.play.sessions[1].rigs[0];
  // Ninety feet of line is on the reel; after saving, each of the three inventory entries checked
  // below must have grown.
  rig.rod = 2, rig.reel = 1, rig.line = 4, rig.lineOnReel = 90;
  const auto before = test_.play.Player(1)->inventory;
  BeginEndOfSession(test_.context);
  // The first player's after-session mode comes first.
  EXPECT_EQ(test_.shell.gameMode, mode::kSessionStatsAtEnd);
  Key(key::kDown);
  EXPECT_EQ(test_.shell.gameMode, mode::kSessionStatsAtEnd);
  Key('A');
  EXPECT_EQ(test_.shell.gameMode, mode::SessionStatsAtEnd(1));
  // Enter on the last player leads through settlement and saving to the main menu.
  Key(key::kEnter);
  EXPECT_EQ(test_.shell.gameMode, mode::kMainMenu);
  EXPECT_EQ(test_.play.Player(0), nullptr);
  EXPECT_EQ(test_.play.tournament.isTournament, 0);
  EXPECT_EQ(test_.shell.messages.back(),
            "Bob\nYour fishing prowess (or lack thereof) has earned you $    2.00|other");
  CharacterRecord bob;
  ASSERT_EQ(LoadCharacter(bob, dir_ / "Bob.c3"), kCharacterOk);
  // The test takes 47 as the starting money, plus the 2.00 earned.
  EXPECT_FLOAT_EQ(bob.money, 47.0f + 2.0f);
  EXPECT_EQ(bob.hoursFished, 1);
  EXPECT_EQ(bob.inventory[258], before[258] + 1);
  EXPECT_EQ(bob.inventory[289], before[289] + 1);
  EXPECT_EQ(bob.inventory[324], before[324] + 90);
}

}  // namespace
}  // namespace b3
