/*
 * Tests that starting a relaxing game through a scripted test window turns a left-over tournament
 * into a one-player game and loads the character and world. A second test checks the values a
 * default TournamentSettings starts with.
 */
#include "game/screens/relaxing_game.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/base/game_modes.h"
#include "game/data/tournament_settings.h"
#include "game/testing/test_window.h"

namespace b3 {
namespace {

namespace fs = std::filesystem;

// Both tests read this folder. The first test is skipped when the built world file is missing.
const fs::path kData = testing::BuiltDataFolder();

TEST(RelaxingGame, StartClearsTheTournamentAndPlaysWithOnePlayer) {
  if (!fs::exists(kData / "w0.b3")) GTEST_SKIP() << "the game data is not built in " << kData;
  // The process id keeps the temporary folder, and the character file in it, apart for each run.
  const fs::path dir = fs::temp_directory_path() / ("b3_relaxing_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string ann = (dir / "ann.c3").string();
  // The script answers each menu command, dialog and file prompt in order. Both file prompts get
  // the same ann.c3 path in the temporary folder.
  testing::TestWindow game("key A\nmenu 32771\ndialog ok 1000=Ann\nfile \"" + ann +
                               "\"\n"
                               "key A\nmenu 32772\ndialog ok\nfile \"" +
                               ann + "\"\n",
                           kData);
  // What a tournament left behind.
  TournamentSettings& tournament = game.window.Play().tournament;
  // These are values a finished tournament could leave behind. Starting must reset the first two
  // and keep the round length.
  tournament.isTournament = 1;
  tournament.playerCount = 3;
  tournament.roundLength = 20;
  EXPECT_EQ(game.Play(), 0);
  EXPECT_EQ(game.window.GameMode(), mode::kPrefish);
  EXPECT_EQ(tournament.isTournament, 0);
  EXPECT_EQ(tournament.playerCount, 1);
  EXPECT_EQ(tournament.roundLength, 20);  // the other settings are kept for the next tournament
  ASSERT_TRUE(game.window.Play().players[0]);
  EXPECT_EQ(game.window.Play().players[0]->name, "Ann");
  EXPECT_TRUE(game.window.Play().world);
  fs::remove_all(dir);
}

TEST(TournamentSettings, StartWithTheirDefaults) {
  const TournamentSettings t;
  EXPECT_EQ(t.isTournament, 0);
  EXPECT_EQ(t.winnings, Winnings::kProportional);
  EXPECT_EQ(t.dailyLimit[0], 99);
  EXPECT_EQ(t.dailyLimit[63], 99);
  EXPECT_EQ(t.aggregateLimit, 255);
  EXPECT_EQ(t.minLength[10], 0);
  EXPECT_EQ(t.speciesAllowed[0], 1);
  EXPECT_EQ(t.speciesAllowed[63], 1);
  EXPECT_EQ(t.scoring, Scoring::kPoints);
  EXPECT_EQ(t.allowCulling, 1);
  EXPECT_EQ(t.allowNaturalBait, 1);
  EXPECT_EQ(t.canLeaveBoat, 1);
  // The four pots are checked together through their sum.
  EXPECT_EQ(t.potWinner + t.potBigFish + t.potMostFish + t.potMostSpecies, 0.0f);
  EXPECT_EQ(t.roundLength, 15);
}

}  // namespace
}  // namespace b3
