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
TEST(GameSetup, InstallsPlaysFromTheInstalledPlaceAndUninstalls) {
  std::string pattern = (fs::temp_directory_path() / "game-setup-XXXXXX").string();
  const fs::path dir = ::mkdtemp(pattern.data());
  const fs::path root = dir / "root";
  const std::string setupProgram = std::string(B3_GAME_SETUP_DIR) + "/setup";
  ASSERT_EQ(
      RunProgram({setupProgram, "--root", root.string(), "--profile", "win98", "--script", "/dev/null"}), 4)
      << "setup did not start";  // a root of its own, made on first use; the empty script ends at the welcome
                                 // page
  const RootSnapshot before = TakeSnapshot(root);

  // Welcome, directory, group, ready (Install), the information after it, finished.
  WriteHostFile(dir / "install.script",
                "click NextButton\nclick NextButton\nclick NextButton\nclick NextButton\n"
                "click NextButton\nclick NextButton\n");
  ASSERT_EQ(RunProgram({setupProgram, "--root", root.string(), "--script", (dir / "install.script").string(),
                        "--transcript", (dir / "install.transcript").string()}),
            0)
      << ReadHostFile(dir / "install.transcript");

  const fs::path app = root / "drive_c" / "Program Files" / "Bogwaddle III";
  ASSERT_TRUE(fs::exists(app / "bogwaddle3"));
  EXPECT_NE(fs::status(app / "bogwaddle3").permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_TRUE(fs::exists(app / "data" / "b3help.htm"));
  EXPECT_TRUE(fs::exists(app / "data" / "d0.b3"));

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
  WriteHostFile(dir / "unins.script", "msgbox yes\nmsgbox ok\n");
  EXPECT_EQ(
      RunProgram({(app / "unins000.exe").string(), "--root", root.string(), "--script",
                  (dir / "unins.script").string(), "--transcript", (dir / "unins.transcript").string()}),
      0)
      << ReadHostFile(dir / "unins.transcript");
  EXPECT_EQ(DiffSnapshots(before, TakeSnapshot(root)), "");

  std::error_code ec;
  fs::remove_all(dir, ec);
}
#endif

}  // namespace
}  // namespace setup::testing
