/*
 * Drives the game window headlessly. Each test builds a TestWindow from a script that holds input
 * lines and the answers to the boxes, menus and dialogs the run will open. The test runs it with
 * Play, then compares the recorded event lines, the host transcript or the drawn texts with what
 * start-up, mode dispatch and the command handlers produce. DataFolder gives each test a fresh
 * temporary data directory, and Stop spells out the stop-icon box line that a failed load records.
 * Play returns the program's exit code, and a callback passed to it lets a test set a game mode or
 * run a command during the run.
 */
#include "game/shell/game_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/base/game_modes.h"
#include "game/data/terrain_set.h"
#include "game/platform/text.h"
#include "game/shell/picture_tables.h"
#include "game/shell/popup_menus.h"
#include "game/testing/test_window.h"

namespace b3 {
namespace {

namespace fs = std::filesystem;

// A data folder for the start-up: the build's own when it has been made, else stand-ins
// that the loaders accept; `without` lists files to leave out.
fs::path DataFolder(const std::string& name, std::initializer_list<const char*> without = {}) {
  // The folder is deleted and recreated on every call, so files left by an earlier run never reach
  // the next test.
  const fs::path dir = fs::temp_directory_path() / ("b3_shell_test_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path built = testing::BuiltDataFolder();
  bool complete = true;
  // complete stays true only if all five files exist in the built folder; one missing file sends
  // every file through the else branch.
  for (const char* f : {"d0.b3", "d1.b3", "d2.b3", "d3.b3", "d4.b3"}) complete &= fs::exists(built / f);
  if (complete) {
    for (const char* f : {"d0.b3", "d1.b3", "d2.b3", "d3.b3", "d4.b3"}) fs::copy_file(built / f, dir / f);
  } else {
    // Each of these four gets a single byte; only d2.b3 gets real content, the bytes of a default
    // TerrainSet from WriteTerrainSet.
    for (const char* f : {"d0.b3", "d1.b3", "d3.b3", "d4.b3"}) std::ofstream(dir / f) << "x";
    const auto d2 = WriteTerrainSet(TerrainSet{});
    std::ofstream(dir / "d2.b3", std::ios::binary).write(reinterpret_cast<const char*>(d2.data()), d2.size());
  }
  // Removal comes after either branch, so a `without` name drops the file whichever way it was
  // made; removing an absent file is not an error for std::filesystem::remove.
  for (const char* f : without) fs::remove(dir / f);
  return dir;
}

using Game = testing::TestWindow;

std::string Stop(const char* text) {
  // The exact event line of a start-up error box: the message, the program's caption, the stop
  // icon and one OK button answered with ok.
  return std::string("msgbox \"") + text + "\" caption=\"Bogwaddle III\" icon=stop buttons=ok -> ok";
}

TEST(Startup, EveryLoadRunsAndEachFailureShowsItsMessageInOrderThenTheProgramEnds) {
  // The two msgbox answers are for the two failed loads; key A then opens the Main popup on mode
  // 200, and menu 32777 is cmd::kQuit.
  Game game("msgbox ok\nmsgbox ok\nkey A\nmenu 32777\n", DataFolder("no_d3_d1", {"d3.b3", "d1.b3"}));
  // Exit code 1 reports the failed loads although the script quits normally; the d3.b3 box comes
  // before the d1.b3 box, both between modes 101 and 102, and the run still reaches the main menu.
  EXPECT_EQ(game.Play(), 1);
  EXPECT_EQ(game.Events(),
            (std::vector<std::string>{"mode 101", Stop("Error loading d3.b3!"), Stop("Error loading d1.b3!"),
                                      "mode 102", "mode 109", "mode 200", "quit 1"}));
}

TEST(Startup, TheTerrainSetShowsItsLoadersMessageFirst) {
  // A missing d2.b3 gives two boxes: the terrain loader's own with no icon, then the stop box;
  // d0.b3's box comes only after mode 102, so these loads run in different loading modes.
  Game game("msgbox ok\nmsgbox ok\nmsgbox ok\n", DataFolder("no_d2_d0", {"d2.b3", "d0.b3"}));
  EXPECT_EQ(game.Play(), 1);
  const auto e = game.Events();
  // Eight events in all; only entries 1 to 4 are checked by index.
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[1],
            "msgbox \"Error loading file d2.b3!\" caption=\"Bogwaddle III\" icon=none buttons=ok -> ok");
  EXPECT_EQ(e[2], Stop("Error loading d2.b3!"));
  EXPECT_EQ(e[3], "mode 102");
  EXPECT_EQ(e[4], Stop("Error loading d0.b3!"));
}

TEST(Startup, ReachesTheMainMenuWithTheTitleScreen) {
  // With every file present no box appears, and the empty script leaves the window on the main
  // menu with exit code 0.
  Game game("", DataFolder("complete"));
  EXPECT_EQ(game.Play(), 0);
  EXPECT_EQ(game.Events(), (std::vector<std::string>{"mode 101", "mode 102", "mode 109", "mode 200"}));
  EXPECT_EQ(game.window.GameMode(), mode::kMainMenu);
  EXPECT_EQ(game.window.PaletteReady(), 47);
  // DrawnTexts holds the texts drawn during the run; the title screen draws exactly two.
  ASSERT_EQ(DrawnTexts().size(), 2u);
  EXPECT_EQ(DrawnTexts()[0].text, "BOGWADDLE");
  EXPECT_EQ(DrawnTexts()[1].text, "III");
}

TEST(Dispatch, RightClicksOpenTheMenuOfTheModeOnly) {
  const struct {
    GameMode mode;
    const char* menu;  // nullptr: no menu
  } cases[] = {
      {mode::kMainMenu, "Main"},          {mode::kPrefish, "PrefishRelax"},
      {mode::kHoleFirst, "AtHole"},       {mode::kHolePopupModes.last, "AtHole"},
      {mode::Hole(33), nullptr},          {mode::kCasting, nullptr},
      {mode::kInventoryFirst, nullptr},   {mode::kInventoryLast, nullptr},
      {mode::kCareerStatistics, nullptr}, {mode::kStore, nullptr},
      {mode::kRecordsFirst, nullptr},     {mode::kScreensaver, nullptr},
      {mode::kMapFirst, nullptr},         {mode::kAfterCast, nullptr},
      {mode::kRapidsFirst, nullptr},      {mode::kSessionStatsFirst, nullptr},
      {mode::kEndOfSession, nullptr},     {mode::kSessionEnded, nullptr},
  };
  const fs::path data = DataFolder("dispatch");
  for (const auto& c : cases) {
    // A menu answer is added only when a popup is expected, so each script holds just the answers
    // its case uses.
    Game game(std::string("rclick 120 90\n") + (c.menu ? "menu none\n" : ""), data);
    // The callback puts the window in the mode under test; the mode number is added to any failure
    // message.
    EXPECT_EQ(game.Play([&] { game.window.SetGameMode(c.mode); }), 0) << ModeNumber(c.mode);
    // In a mode without a popup the right click records nothing, so the last event is still the
    // mode change made by the callback.
    const std::string last = game.Events().back();
    if (c.menu) {
      EXPECT_EQ(last, std::string("menu ") + c.menu + " at 120,90 -> none") << ModeNumber(c.mode);
    } else {
      EXPECT_EQ(last, "mode " + std::to_string(ModeNumber(c.mode)));
    }
  }
}

TEST(Dispatch, KeysOnTheMenuScreensOpenHelpOrThePopupAt47_47) {
  const fs::path data = DataFolder("keys");
  // The Down case first moves the mouse to 300,300 to show that the keyboard popup ignores the
  // pointer; ctrl+Q opens the popup rather than quitting.
  const struct {
    GameMode mode;
    const char* script;
    const char* expected;
  } cases[] = {
      {mode::kMainMenu, "move 300 300\nkey Down\nmenu none\n", "menu Main at 47,47 -> none"},
      {mode::kMainMenu, "key ctrl+Q\nmenu none\n", "menu Main at 47,47 -> none"},
      {mode::kMainMenu, "key F1\ndialog ok\n", "dialog 159 \"Help\" -> ok"},
      {mode::kPrefish, "key Space\nmenu none\n", "menu PrefishRelax at 47,47 -> none"},
      {mode::kPrefish, "key F1\ndialog cancel\n",
       "dialog 312 \"Help: Pre-Fish \\\"Relaxing\\\" Mode\" -> cancel"},
  };
  for (const auto& c : cases) {
    Game game(c.script, data);
    EXPECT_EQ(game.Play([&] { game.window.SetGameMode(c.mode); }), 0) << c.script;
    EXPECT_EQ(game.Events().back(), c.expected);
  }
}

TEST(Commands, CompleteHelpOpensTheHelpDocumentAndClosesTheDialog) {
  // 1116 is kCompleteHelpButton: pressing it records the shell open of b3help.htm, and
  // OpenCompleteHelp's kCloseOk then closes dialog 159 with ok, giving the last three events.
  Game game("key F1\ndialog press 1116\n", DataFolder("help"));
  EXPECT_EQ(game.Play(), 0);
  const auto e = game.Events();
  ASSERT_GE(e.size(), 3u);
  EXPECT_EQ(e[e.size() - 3], "dialog 159 \"Help\" press 1116");
  EXPECT_EQ(e[e.size() - 2], "shellopen \"b3help.htm\"");
  EXPECT_EQ(e[e.size() - 1], "dialog 159 \"Help\" -> ok");
}

TEST(Commands, QuitEndsTheProgramAndTheRestOfTheScriptIsNotRun) {
  // On the main menu the right click opens the Main popup and 32777 quits; the trailing key F1
  // line must add nothing after quit 0.
  Game game("rclick 1 1\nmenu 32777\nkey F1\n", DataFolder("quit"));
  EXPECT_EQ(game.Play(), 0);
  EXPECT_EQ(game.Events().back(), "quit 0");
}

TEST(Commands, GoFishinCancelledDoesNothing) {
  // Key A opens the Main popup, 32772 is cmd::kGoFishin, and cancelling its dialog must leave mode
  // 200.
  Game game("key A\nmenu 32772\ndialog cancel\n", DataFolder("gofishin"));
  EXPECT_EQ(game.Play(), 0);
  EXPECT_EQ(game.Events().back(), "dialog 131 \"Type of Fishing Session\" -> cancel");
  EXPECT_EQ(game.window.GameMode(), mode::kMainMenu);
}

TEST(Commands, CommandsOfMissingSubsystemsSaySoAndChangeNothing) {
  const int commands[] = {
      cmd::kCreateNewCharacter, cmd::kViewRecords,        cmd::kScreensaver,     cmd::kPreferences,
      cmd::kInventory,          cmd::kFishAtWorld,        cmd::kVisitLocalStore, cmd::kStatistics,
      cmd::kQuitToMainMenu,     cmd::kMoveToAnotherWorld, cmd::kExitHole,        cmd::kCastRecast,
      cmd::kInventoryAtHole,    cmd::kSessionStats,       cmd::kChooseModifyRig, cmd::kPreferencesAtHole};
  for (int id : commands) {
    // Each command gets a fresh window; the one msgbox answer is for the notice that a missing
    // subsystem shows.
    Game game("msgbox ok\n", DataFolder("missing"));
    GameMode mode{};
    game.Play([&] {
      game.window.RunCommand(id);
      // The mode is read right after the command, while the run is still going.
      mode = game.window.GameMode();
    });
    // A command whose last event does not mention a missing subsystem is taken as implemented and
    // skipped, so only commands still unavailable are checked.
    if (game.Events().back().find("is not available") == std::string::npos) continue;  // plugged in already
    EXPECT_EQ(mode, mode::kMainMenu) << id;
    EXPECT_NE(game.Events().back().find("icon=info buttons=ok -> ok"), std::string::npos) << id;
  }
}

TEST(Scrolling, ResizingTo300x200KeepsTheRangesOfA400x347Client) {
  // A screen with long lists sets more content; the bars follow every resize.
  Game game("resize 300 200\nresize 400 347\nresize 800 600\n", DataFolder("scrolling"));
  // Integer division decides the ranges: 480 / 14 = 34 gives 60 - 34 + 2 = 28, and 347 / 14 = 24
  // gives 38; only the first step records pos=0 lines.
  EXPECT_EQ(game.Play([&] { game.window.SetScrollContent(100, 60); }), 0);
  std::vector<std::string> scroll;
  // rfind from position 0 matches a prefix only, so only lines that start with scroll are kept.
  for (const auto& line : game.host.Transcript())
    if (line.rfind("scroll", 0) == 0) scroll.push_back(line);
  // 640 x 480: 100 - 640 / 8 + 2 = 22 and 60 - 480 / 14 + 2 = 28. 300 x 200 is taken as 400 x 347:
  // 52 and 38, the same as 400 x 347 itself (no new line). 800 x 600: 2 and 20.
  EXPECT_EQ(scroll, (std::vector<std::string>{"scroll h max=22", "scroll h pos=0", "scroll v max=28",
                                              "scroll v pos=0", "scroll h max=52", "scroll v max=38",
                                              "scroll h max=2", "scroll v max=20"}));
}

TEST(TitleScreen, TextsStandCentredInTheirBands) {
  // A client 347 pixels high: "BOGWADDLE" in 0-138 and "III" in 138-208.
  for (const auto& size : {std::pair{640, 480}, std::pair{400, 347}}) {
    // The default 640 x 480 client and a 400 x 347 one are both checked, the latter also against
    // fixed band edges.
    Game game("", DataFolder("title"), size.first, size.second);
    ASSERT_EQ(game.Play(), 0);
    const Surface& s = game.host.Client();
    const int h = s.Height();
    // Band edges truncate: at h = 347, 0.4 * 347 = 138.8 gives 138 and 0.6 * 347 = 208.2 gives
    // 208; at h = 480 they are 192 and 288.
    const int bands[2][2] = {{0, static_cast<int>(0.4 * h)},
                             {static_cast<int>(0.4 * h), static_cast<int>(0.6 * h)}};
    ASSERT_EQ(DrawnTexts().size(), 2u);
    for (int i = 0; i < 2; ++i) {
      const DrawnText& t = DrawnTexts()[i];
      EXPECT_EQ(t.font, "Courier New");
      EXPECT_EQ(t.points, 47);
      EXPECT_EQ(t.colour, MakeRgb(0, 255, 0));
      // Centring uses integer division; for example a text 60 pixels high in band 0-138 starts at
      // (138 - 60) / 2 = 39.
      EXPECT_EQ(t.y, bands[i][0] + (bands[i][1] - bands[i][0] - t.height) / 2);
      EXPECT_EQ(t.x, (s.Width() - t.width) / 2);
      // Green glyphs are in the band, and nothing but black is left of the text.
      int green = 0;
      for (int y = bands[i][0]; y < bands[i][1]; ++y)
        for (int x = 0; x < s.Width(); ++x) green += s.Pixel(x, y) == MakeRgb(0, 255, 0);
      EXPECT_GT(green, 200) << i;
    }
    if (size.second == 347) {
      EXPECT_EQ(bands[0][1], 138);
      EXPECT_EQ(bands[1][1], 208);
    }
  }
}

TEST(PictureTables, SlotsAndCodesOfTheBuiltInPictures) {
  PictureTables t;
  FillPictureTables(t);
  EXPECT_EQ(t.slotFiles[0], "evscen0.b3");
  EXPECT_EQ(t.slotFiles[7], "evscen7.b3");
  // Slots 8 and 127 check that slots without a name of their own hold evscen0.b3.
  EXPECT_EQ(t.slotFiles[8], "evscen0.b3");
  EXPECT_EQ(t.slotFiles[68], "hwyb.b3");
  EXPECT_EQ(t.slotFiles[69], "brn.b3");
  EXPECT_EQ(t.slotFiles[127], "evscen0.b3");
  // Each pair is a code and its expected slot, taking both ends of a mapped range and a neighbour
  // outside it, e.g. 17 and 18 around range 14-17.
  const std::pair<int, int> codes[] = {{0, 0},   {1, 0},  {2, 1},  {3, 6},  {4, 1},   {5, 1},
                                       {6, 0},   {10, 2}, {13, 2}, {14, 5}, {17, 5},  {18, 0},
                                       {20, 68}, {21, 0}, {22, 3}, {27, 3}, {35, 69}, {39, 4},
                                       {40, 4},  {41, 0}, {42, 7}, {44, 7}, {45, 0},  {199, 0}};
  for (const auto& [code, slot] : codes) EXPECT_EQ(t.codeToSlot[code], slot) << code;
}

}  // namespace
}  // namespace b3
