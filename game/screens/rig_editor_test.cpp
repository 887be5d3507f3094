#include "game/screens/rig_editor.h"

#include <gtest/gtest.h>

#include "game/fishing/fishing_test_support.h"
#include "game/fishing/rig_rules.h"

namespace b3 {
namespace {

using namespace testing;
using namespace test_items;

int32_t& Owned(FishingWorld& w, int item) { return w.character.inventory[static_cast<size_t>(item)]; }

// --- The rig editor, answered by a script --------------------------------------------------

struct EditorRun {
  FishingWorld w;
  std::unique_ptr<ScriptShell> shell;
  void Run(const std::string& script) {
    shell = std::make_unique<ScriptShell>(script + "dialog cancel\n");
    FishingContext c = w.Context(*shell);
    ChooseModifyRig(c);
  }
  Rig& rig() { return w.session.rigs[0]; }
};

TEST(ChooseModifyRig, RodReelAndLine) {
  EditorRun e;
  Owned(e.w, kRod) = 1;
  Owned(e.w, kReel) = 1;
  Owned(e.w, kReel2) = 1;
  Owned(e.w, kLine8) = 60;
  e.Run(
      "dialog ok 1007=9\ndialog ok 1333=4\n"     // the rod
      "dialog ok 1007=10\ndialog ok 1333=2\n"    // the reel of capacity 100
      "dialog ok 1007=11\ndialog ok 1333=5\n");  // 8-lb line: 125 feet fit, 60 are owned
  EXPECT_EQ(e.rig().rod, 3);
  EXPECT_EQ(e.rig().reel, 1);
  EXPECT_EQ(e.rig().line, 4);
  EXPECT_EQ(e.rig().spoolCapacity, 125.0f);
  EXPECT_EQ(e.rig().lineOnReel, 60);
  EXPECT_EQ(Owned(e.w, kRod), 0);
  EXPECT_EQ(Owned(e.w, kReel), 0);
  EXPECT_EQ(Owned(e.w, kLine8), 0);

  // Another reel takes the line off with it.
  EditorRun again;
  again.w.session.rigs[0] = e.rig();
  Owned(again.w, kReel2) = 1;
  again.Run("dialog ok 1007=10\ndialog ok 1333=3\n");
  EXPECT_EQ(again.rig().reel, 2);
  EXPECT_EQ(again.rig().line, -1);
  EXPECT_EQ(again.rig().lineOnReel, 0);
  EXPECT_EQ(Owned(again.w, kLine8), 60);
  EXPECT_EQ(Owned(again.w, kReel), 1);
}

TEST(ChooseModifyRig, RefusalsEndTheCommandInTheirOrder) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"dialog ok 1007=11\nmsgbox ok\n", "Select a reel before choosing line!"},
      {"dialog ok 1007=16\nmsgbox ok\n", "You don't need a hook because your rig has a lure!"},
      {"dialog ok 1007=0\nmsgbox ok\n", "Bait not allowed in this tournament!"},
  };
  for (const Case& c : cases) {
    EditorRun e;
    e.rig().bait = kSpinner;
    e.w.tournament.isTournament = 1;
    e.w.tournament.allowNaturalBait = 0;
    e.shell = std::make_unique<ScriptShell>(c.script);  // no "dialog cancel": the refusal ends it
    FishingContext context = e.w.Context(*e.shell);
    const Rig before = e.rig();
    ChooseModifyRig(context);
    EXPECT_EQ(e.shell->Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(e.rig(), before);
  }
}

TEST(ChooseModifyRig, AnItemNotOwnedOrACancelledListChangesNothing) {
  EditorRun e;
  e.Run(
      "dialog ok 1007=9\ndialog ok 1333=4\nmsgbox ok\n"  // a rod not owned
      "dialog ok 1007=9\ndialog cancel\n"                // the list cancelled
      "dialog ok\n");                                    // no category selected: asked again
  EXPECT_EQ(e.shell->Messages(), std::vector<std::string>{"You don't have any of that item!"});
  EXPECT_EQ(e.rig(), Rig{});
}

TEST(ChooseModifyRig, LuresAndBaits) {
  EditorRun e;
  Owned(e.w, kSpinner) = 3;
  Owned(e.w, kWorm) = 2;
  Owned(e.w, kHook) = 1;
  e.rig().hook = 6;
  int specials = 0;
  e.w.hooks.specialBait = [&](int) { ++specials; };
  // A lure takes the hook off; with two left over the colour list offers two.
  e.Run("dialog ok 1007=3\ndialog ok 1333=21\ndialog show\ndialog ok 1106=1\n");
  EXPECT_EQ(e.rig().bait, kSpinner);
  EXPECT_EQ(e.rig().lureColour, 1);
  EXPECT_EQ(e.rig().hook, -1);
  EXPECT_EQ(Owned(e.w, kHook), 2);
  EXPECT_EQ(Owned(e.w, kSpinner), 2);
  int colourLines = 0;
  for (const auto& line : e.shell->Transcript())
    if (line.rfind("dialog 162 show list 1106 line ", 0) == 0) ++colourLines;
  EXPECT_EQ(colourLines, 2) << "one line per colour offered";

  // A bait over a lure: the lure goes back without a warning.
  e.Run("dialog ok 1007=0\ndialog ok 1333=3\n");
  EXPECT_EQ(e.rig().bait, kWorm);
  EXPECT_EQ(Owned(e.w, kSpinner), 3);
  EXPECT_EQ(Owned(e.w, kWorm), 1);
  EXPECT_EQ(e.w.session.baitLost, 1);
  EXPECT_EQ(specials, 1);
  EXPECT_TRUE(e.shell->Messages().empty());

  // A lure over a bait warns first; Cancel ends the command with the bait still on.
  e.Run("dialog ok 1007=3\ndialog ok 1333=21\nmsgbox cancel\n");
  EXPECT_EQ(e.rig().bait, kWorm);
  EXPECT_EQ(e.shell->Messages(),
            std::vector<std::string>{"Warning: your current bait would be lost!  Proceed?"});

  // With two of the lure owned only one is left over: no colour list, colour 0.
  Owned(e.w, kSpinner) = 2;
  e.rig().lureColour = 5;
  e.shell = std::make_unique<ScriptShell>("dialog ok 1007=3\ndialog ok 1333=21\nmsgbox ok\ndialog cancel\n");
  FishingContext c = e.w.Context(*e.shell);
  ChooseModifyRig(c);
  EXPECT_EQ(e.rig().bait, kSpinner);
  EXPECT_EQ(e.rig().lureColour, 0);
  EXPECT_EQ(Owned(e.w, kWorm), 1) << "the bait on the hook was lost";

  // "None Selected" takes the lure off and ends the command.
  e.shell = std::make_unique<ScriptShell>("dialog ok 1007=3\ndialog ok 1333=0\n");
  FishingContext c2 = e.w.Context(*e.shell);
  ChooseModifyRig(c2);
  EXPECT_EQ(e.rig().bait, -1);
  EXPECT_EQ(Owned(e.w, kSpinner), 2);
}

TEST(ChooseModifyRig, LengthsOfFloatsAndTippets) {
  struct Case {
    const char* answer;
    int floatInches;
    int tippetFeet;
  };
  const Case cases[] = {
      {"dialog ok 1109=2.5", 30, 3},  // a tippet of 2.5 feet takes 3
      {"dialog ok 1109=4", 48, 4},
      {"dialog ok 1109=4.2", 50, 5},
      {"dialog cancel", 36, 4},  // Cancel keeps 3 feet of float and 4 of tippet
  };
  for (const Case& c : cases) {
    EditorRun e;
    Owned(e.w, kFloat) = 1;
    Owned(e.w, kTippet) = 10;
    const std::string a = c.answer;
    e.Run("dialog ok 1007=14\ndialog ok 1333=2\n" + a + "\ndialog ok 1007=13\ndialog ok 1333=3\n" + a + "\n");
    EXPECT_EQ(e.rig().floatItem, 1);
    EXPECT_EQ(e.rig().floatDepth, c.floatInches) << a;
    EXPECT_EQ(e.rig().leader, 102);
    EXPECT_EQ(e.rig().tippetFeet, c.tippetFeet) << a;
    EXPECT_EQ(Owned(e.w, kTippet), 10 - c.tippetFeet);
    EXPECT_EQ(e.w.session.lineLost, c.tippetFeet);
  }
}

TEST(ChooseModifyRig, UsedUpTackleWarnsBeforeItGoes) {
  EditorRun e;
  Owned(e.w, kSplitShot) = 2;
  Owned(e.w, kSinker) = 1;
  Owned(e.w, kLeader) = 1;
  e.rig().leader = 102;
  e.Run(
      "dialog ok 1007=15\ndialog ok 1333=1\n"               // split shot: used up at once
      "dialog ok 1007=15\ndialog ok 1333=6\nmsgbox ok\n"    // a sinker instead: the shot is lost
      "dialog ok 1007=12\ndialog ok 1333=2\nmsgbox ok\n");  // a leader instead of the tippet
  EXPECT_EQ(e.rig().weight, 5);
  EXPECT_EQ(e.rig().leader, 1);
  EXPECT_EQ(Owned(e.w, kSplitShot), 1);
  EXPECT_EQ(Owned(e.w, kSinker), 0);
  EXPECT_EQ(Owned(e.w, kTippet), 0);
  EXPECT_EQ(e.w.session.itemsLost, 1);
  EXPECT_EQ(e.shell->Messages(),
            (std::vector<std::string>{"Warning: your current weight would be lost!  Proceed?",
                                      "Warning: your current tippet would be lost!  Proceed?"}));
}

}  // namespace
}  // namespace b3
