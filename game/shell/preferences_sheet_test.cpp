/*
 * Runs EditPreferences against a ScriptHost whose script answers the sheet, its nested species
 * dialog and the framework's range messages. The test then checks the returned Preferences or the
 * host transcript. Sheet owns the host and a new base species table, and Edit works on a copy, so
 * each test starts from default settings.
 */
#include "game/shell/preferences_sheet.h"

#include <gtest/gtest.h>

#include "game/platform/script/script_host.h"
#include "game/testing/test_window.h"

namespace b3 {
namespace {

// Every control of the sheet set away from its default, and distribution 5 chosen.
constexpr const char* kEveryPageChanged =
    "1108=1 1110=1 1045=1 1048=8 1047=100 1113=1 1043=0.1 1042=32 1041=255 1111=5 1039=0 1040=1 1103=0 "
    "1104=1";

// The sheet run on a settings object by the headless window, answered by `script`.
struct Sheet {
  explicit Sheet(const std::string& script) : host(ParseScript(script), Options()) {}
  static ScriptHostOptions Options() {
    ScriptHostOptions o;
    o.transcript = "/dev/null";
    return o;
  }
  // Taken and returned by value, so a case that cancels must give back an object equal to
  // Preferences{}.
  Preferences Edit(Preferences p = {}) {
    EditPreferences(host, p, species);
    return p;
  }
  bool Shown(const std::string& text) const { return testing::TranscriptShows(host, text); }
  ScriptHost host;
  BaseSpeciesTable species = NewBaseSpeciesTable();
};

TEST(PreferencesSheet, CancelAfterChangingEveryPageAndTheSpeciesKeepsEverySetting) {
  // Presses Species with every field changed, answers Disallow All then OK in the species dialog,
  // then cancels the sheet, which must drop that OK too.
  Sheet sheet(std::string("dialog press 1112 ") + kEveryPageChanged +
              "\n"
              "dialog press 1102\ndialog ok\n"
              "dialog cancel\n");
  EXPECT_EQ(sheet.Edit(), Preferences{});
  EXPECT_TRUE(sheet.Shown("dialog 154 \"Base Species Allowed\" -> ok"));
}

TEST(PreferencesSheet, OkKeepsEveryPageAndTheSpeciesChosen) {
  // 1100=1,2,63 selects three list lines; with 1111=5 they land in distribution index 4, and
  // 1113=1 checks Smooth, hence waterGraphics 0.
  Sheet sheet(std::string("dialog press 1112 ") + kEveryPageChanged +
              "\n"
              "dialog ok 1100=1,2,63\n"
              "dialog ok\n");
  Preferences expected;
  expected.windowsNT = 1;
  expected.autoReRig = 1;
  expected.politeFish = 1;
  expected.speedupFactor = 8.0f;
  expected.maxWaterline = 100.0f;
  expected.waterGraphics = 0;
  expected.distributionLength = 0.1f;
  expected.maxScreensaverFish = 32;
  expected.waterColour = 255;
  expected.distribution = 4;
  expected.distributionSpecies[4].fill(0);
  expected.distributionSpecies[4][1] = expected.distributionSpecies[4][2] =
      expected.distributionSpecies[4][63] = 1;
  expected.afterCastSound = 0;
  expected.fishAlarm = 1;
  expected.bitesSpeaker = 0;
  expected.bitesSoundCard = 1;
  EXPECT_EQ(sheet.Edit(), expected);
}

TEST(PreferencesSheet, SpeciesDialogStartsFromTheDistributionAndCancelKeepsIt) {
  // "Allow All", then Cancel in the species dialog; then OK on the sheet.
  Sheet sheet("dialog press 1112 1111=7\ndialog show\ndialog press 1101\ndialog cancel\ndialog ok\n");
  const Preferences p = sheet.Edit();
  EXPECT_EQ(p.distribution, 6);
  EXPECT_EQ(p.distributionSpecies, Preferences::DefaultDistributions());
  // Distribution 7 holds species 0-9 and 19.
  EXPECT_TRUE(sheet.Shown("list 1100 line 9 "));
  for (const auto& line : sheet.host.Transcript()) {
    if (line.find("list 1100 line ") == std::string::npos) continue;
    // The species index is read just after "line ", five characters on from where it is found.
    const int s = std::stoi(line.substr(line.find("line ") + 5));
    EXPECT_EQ(line.find(" selected") != std::string::npos, s <= 9 || s == 19) << line;
  }
}

TEST(PreferencesSheet, FieldsOutOfRangeGiveTheFrameworksMessageAndKeepTheSheetOpen) {
  const struct {
    const char* value;
    const char* message;
  } cases[] = {
      {"1111=13", "Please enter an integer between 1 and 12."},
      {"1111=0", "Please enter an integer between 1 and 12."},
      {"1042=33", "Please enter an integer between 1 and 32."},
      {"1041=256", "Please enter an integer between 0 and 255."},
      {"1047=101", "Please enter an integer between 0 and 100."},
      {"1047=6.5", "Please enter an integer between 0 and 100."},
      {"1048=8.5", "Please enter a number between 1 and 8."},
      {"1048=abc", "Please enter a number between 1 and 8."},
      {"1043=0.05", "Please enter a number between 0.1 and 10."},
  };
  for (const auto& c : cases) {
    // After OK with a bad value, the framework's message is answered with ok and the sheet, still
    // open, is cancelled, so nothing changes.
    Sheet sheet(std::string("dialog ok ") + c.value + "\nmsgbox ok\ndialog cancel\n");
    EXPECT_EQ(sheet.Edit(), Preferences{}) << c.value;
    EXPECT_TRUE(sheet.Shown(std::string("msgbox \"") + c.message + "\"")) << c.value;
  }
}

TEST(PreferencesSheet, SpeciesButtonChecksThePageFirstAndOpensNothingForAnotherNumber) {
  // 13 and -1 fail the 1 to 12 range; 3 is valid but 1042=40 fails the page check first, so dialog
  // 154 never opens.
  for (const char* values : {"1111=13", "1111=3 1042=40", "1111=-1"}) {
    Sheet sheet(std::string("dialog press 1112 ") + values + "\nmsgbox ok\ndialog cancel\n");
    EXPECT_EQ(sheet.Edit(), Preferences{}) << values;
    EXPECT_FALSE(sheet.Shown("dialog 154")) << values;
    EXPECT_TRUE(sheet.Shown("msgbox \"Please enter an integer between")) << values;
  }
}

TEST(PreferencesSheet, MainMenuAndAtHoleCommandsOpenTheSameSheet) {
  // 32775 and 32790 each open the sheet, and each OK answer sets Max # Fish, so the window's
  // settings show 7, then 9.
  testing::TestWindow game("dialog ok 1042=7\ndialog ok 1042=9\n");
  game.window.RunCommand(32775);
  EXPECT_EQ(game.window.Settings().maxScreensaverFish, 7);
  game.window.RunCommand(32790);
  EXPECT_EQ(game.window.Settings().maxScreensaverFish, 9);
}

}  // namespace
}  // namespace b3
