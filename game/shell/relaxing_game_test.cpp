/*
 * Tests that starting a Relaxing game cuts tournament state down to one player, and that
 * tournament settings start from their defaults. The first test drives the real game window
 * through a scripted headless host. It creates a character named Ann in a temporary file, starts a
 * relaxing game from that file, and checks the mode, the settings and the loaded name. It skips
 * when the built data folder is missing.
 */
#include "game/shell/relaxing_game.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/data/game_state.h"
#include "game/data/tournament_settings.h"
#include "game/platform/script/script_host.h"
#include "game/shell/game_window.h"

namespace b3 {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(B3_BINARY_DIR) / "bin" / "data";

TEST(RelaxingGame, StartClearsTheTournamentAndPlaysWithOnePlayer) {
  if (!fs::exists(kData / "w0.b3")) GTEST_SKIP() << "the game data is not built in " << kData;
  // A folder named by process id keeps concurrent test runs from sharing one character file.
  const fs::path dir = fs::temp_directory_path() / ("b3_relaxing_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string ann = (dir / "ann.c3").string();
  ScriptHostOptions options;
  options.dataDir = kData;
  options.transcript = "/dev/null";
  // Two menu commands run in turn: 32771 creates a character, answering its dialog with Ann and
  // saving to ann.c3, then 32772 starts the relaxing game and picks that same file.
  ScriptHost host(ParseScript("key A\nmenu 32771\ndialog ok 1000=Ann\nfile \"" + ann +
                              "\"\n"
                              "key A\nmenu 32772\ndialog ok\nfile \"" +
                              ann + "\"\n"),
                  options);
  GameWindow window(host);
  host.Attach(window);
  // What a tournament left behind.
  GameTournament().isTournament = 1;
  GameTournament().playerCount = 3;
  GameTournament().roundLength = 20;
  EXPECT_EQ(host.RunProgram([&] { window.Start(1); }), 0);
  EXPECT_EQ(window.GameMode(), 300);
  EXPECT_EQ(GameTournament().isTournament, 0);
  EXPECT_EQ(GameTournament().playerCount, 1);
  EXPECT_EQ(GameTournament().roundLength, 20);  // the other settings are kept for the next tournament
  ASSERT_TRUE(PlayerSlots()[0]);
  EXPECT_EQ(PlayerSlots()[0]->name, "Ann");
  // The player slot, current world and tournament settings are global, so they are put back for
  // the tests that follow.
  PlayerSlots()[0].reset();
  CurrentWorld().reset();
  GameTournament() = TournamentSettings{};
  fs::remove_all(dir);
}

// Per-species arrays are checked at indexes 0 and 63, and the four pot shares must sum to zero.
TEST(TournamentSettings, StartWithTheirDefaults) {
  const TournamentSettings t;
  EXPECT_EQ(t.isTournament, 0);
  EXPECT_EQ(t.winnings, 1);
  EXPECT_EQ(t.dailyLimit[0], 99);
  EXPECT_EQ(t.dailyLimit[63], 99);
  EXPECT_EQ(t.aggregateLimit, 255);
  EXPECT_EQ(t.minLength[10], 0);
  EXPECT_EQ(t.speciesAllowed[0], 1);
  EXPECT_EQ(t.speciesAllowed[63], 1);
  EXPECT_EQ(t.scoring, 1);
  EXPECT_EQ(t.allowCulling, 1);
  EXPECT_EQ(t.allowNaturalBait, 1);
  EXPECT_EQ(t.canLeaveBoat, 1);
  EXPECT_EQ(t.potWinner + t.potBigFish + t.potMostFish + t.potMostSpecies, 0.0f);
  EXPECT_EQ(t.roundLength, 15);
}

}  // namespace
}  // namespace b3
