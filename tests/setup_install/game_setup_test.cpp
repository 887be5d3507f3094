// The game's own setup, as the build makes it: installed in script mode into a fresh
// system root, the installed game started headless from there to its main menu, and the
// installed uninstall program taking everything away again.
#include <gtest/gtest.h>

#include "tests/setup_install/product_fixture.h"
#include "tests/setup_install/root_snapshot.h"

namespace setup::testing {
namespace {

namespace fs = std::filesystem;

#ifdef B3_GAME_SETUP_DIR
class GameSetup : public TempFolderTest {
 protected:
  GameSetup() : TempFolderTest("game-setup") {}
};

TEST_F(GameSetup, InstallsPlaysFromTheInstalledPlaceAndUninstalls) {
  const fs::path& dir = dir_;
  const fs::path root = dir / "root";
  const std::string setupProgram = std::string(B3_GAME_SETUP_DIR) + "/setup";
  ASSERT_EQ(
      RunProgram({setupProgram, "--root", root.string(), "--profile", "win98", "--script", "/dev/null"}), 4)
      << "setup did not start";  // a root of its own, made on first use; the empty script ends at the welcome
                                 // page
  const RootSnapshot before = TakeSnapshot(root);

  // Welcome, directory, group, ready (Install), the information after it, finished.
  ASSERT_EQ(RunScripted(setupProgram, root,
                        "click NextButton\nclick NextButton\nclick NextButton\nclick NextButton\n"
                        "click NextButton\nclick NextButton\n",
                        dir / "install.script", dir / "install.transcript"),
            0)
      << ReadHostFile(dir / "install.transcript");

  const fs::path app = root / "drive_c" / "Program Files" / "Bogwaddle III";
  ASSERT_TRUE(fs::exists(app / "bogwaddle3"));
  EXPECT_NE(fs::status(app / "bogwaddle3").permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_TRUE(fs::exists(app / "data" / "b3help.htm"));
  EXPECT_TRUE(fs::exists(app / "data" / "d0.b3"));
  EXPECT_TRUE(fs::exists(app / "data" / "b3record.b3"));  // the first records

  // The installed game finds its data beside itself: to the main menu, then Quit.
  WriteHostFile(dir / "game.script", "key Enter\nmenu 32777\n");
  EXPECT_EQ(
      RunProgram({(app / "bogwaddle3").string(), "--headless", "--script", (dir / "game.script").string(),
                  "--transcript", (dir / "game.transcript").string(), "--seed", "1"}),
      0)
      << ReadHostFile(dir / "game.transcript");
  const std::string game = ReadHostFile(dir / "game.transcript");
  EXPECT_NE(game.find("mode 200\n"), std::string::npos) << game;
  EXPECT_NE(game.find("quit 0"), std::string::npos) << game;

  // The uninstall program: Yes, then the report.
  EXPECT_EQ(RunScripted((app / "unins000.exe").string(), root, "msgbox yes\nmsgbox ok\n",
                        dir / "unins.script", dir / "unins.transcript"),
            0)
      << ReadHostFile(dir / "unins.transcript");
  EXPECT_EQ(DiffSnapshots(before, TakeSnapshot(root)), "");
}
#endif

}  // namespace
}  // namespace setup::testing
