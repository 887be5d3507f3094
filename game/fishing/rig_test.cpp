#include <gtest/gtest.h>

#include "game/fishing/fishing_test_support.h"
#include "game/fishing/rig_editor.h"
#include "game/fishing/rig_rules.h"

namespace b3 {
namespace {

using namespace testing;
using namespace test_items;

int32_t& Owned(FishingWorld& w, int item) { return w.character.inventory[static_cast<size_t>(item)]; }

// A rig with something in every slot, taken off part by part.
Rig FullRig() {
  Rig rig;
  rig.bait = kSpinner;
  rig.rod = 3;
  rig.reel = 1;
  rig.line = 4;
  rig.lineOnReel = 90;
  rig.tippetFeet = 4;
  rig.floatItem = 1;
  rig.weight = 5;
  rig.hook = 6;
  rig.leader = 1;
  return rig;
}

TEST(ReturnTackle, GivesBackWhatCanBeUsedAgain) {
  struct Case {
    RigPart part;
    Rig change;  // applied to the full rig before the part is taken off
    int item;    // inventory item that should grow
    int gain;
  };
  Rig bait = FullRig();
  bait.bait = kWorm;
  Rig splitShot = FullRig();
  splitShot.weight = 0;
  Rig tippet = FullRig();
  tippet.leader = 102;
  const Case cases[] = {
      {RigPart::kBait, FullRig(), kSpinner, 1},  {RigPart::kBait, bait, kWorm, 0},
      {RigPart::kRod, FullRig(), kRod, 1},       {RigPart::kReel, FullRig(), kReel, 1},
      {RigPart::kLine, FullRig(), kLine8, 90},   {RigPart::kFloat, FullRig(), kFloat, 1},
      {RigPart::kWeight, FullRig(), kSinker, 1}, {RigPart::kWeight, splitShot, kSplitShot, 0},
      {RigPart::kHook, FullRig(), kHook, 1},     {RigPart::kLeader, FullRig(), kLeader, 1},
      {RigPart::kLeader, tippet, kTippet, 0},
  };
  for (const Case& c : cases) {
    Inventory inventory{};
    Rig rig = c.change;
    ReturnTackle(rig, c.part, inventory);
    EXPECT_EQ(inventory[static_cast<size_t>(c.item)], c.gain) << static_cast<int>(c.part);
    int total = 0;
    for (int32_t n : inventory) total += n;
    EXPECT_EQ(total, c.gain) << "only that part comes back";
  }
}

TEST(ReturnTackle, AllEmptiesTheRigAndClearsTheLine) {
  Inventory inventory{};
  Rig rig = FullRig();
  ReturnTackle(rig, RigPart::kAll, inventory);
  Rig empty;
  EXPECT_EQ(rig.bait, -1);
  EXPECT_EQ(rig.rod, -1);
  EXPECT_EQ(rig.reel, -1);
  EXPECT_EQ(rig.line, -1);
  EXPECT_EQ(rig.lineOnReel, 0);
  EXPECT_EQ(rig.tippetFeet, 0);
  EXPECT_EQ(rig.floatItem, -1);
  EXPECT_EQ(rig.weight, -1);
  EXPECT_EQ(rig.hook, -1);
  EXPECT_EQ(rig.leader, -1);
  EXPECT_EQ(rig, empty);
  EXPECT_EQ(inventory[kLine8], 90);
}

TEST(RigComplete, SaysWhatIsMissingInOrder) {
  const Rig empty;
  EXPECT_EQ(RigMissingText(empty), "\nPut on a bait or lure!\nSelect a rod!\nSelect a reel!\nSelect line!");
  Rig bait = FullRig();
  bait.bait = kWorm;
  bait.hook = -1;
  bait.rod = -1;
  EXPECT_EQ(RigMissingText(bait), "\nSelect a hook for your bait!\nSelect a rod!");
  Rig lure = FullRig();
  lure.hook = -1;
  lure.floatItem = lure.weight = lure.leader = -1;
  EXPECT_EQ(RigMissingText(lure), "") << "a lure needs no hook; float, weight and leader are optional";

  ScriptShell shell("msgbox ok\n");
  EXPECT_FALSE(RigComplete(shell, empty, true));
  EXPECT_TRUE(shell.Messages().empty());
  EXPECT_FALSE(RigComplete(shell, empty, false));
  ASSERT_EQ(shell.Messages().size(), 1u);
  EXPECT_EQ(shell.Messages()[0], "\\nPut on a bait or lure!\\nSelect a rod!\\nSelect a reel!\\nSelect line!");
}

TEST(RigTackleProblem, NamesTackleTheCatalogueDoesNotHave) {
  FishingWorld w;
  EXPECT_EQ(RigTackleProblem(FullRig(), *w.items), "");
  Rig rod = FullRig();
  rod.rod = 40;
  EXPECT_EQ(RigTackleProblem(rod, *w.items),
            "The rod of this rig is no longer there!\nChoose / Modify Rig first.");
  Rig reel = FullRig();
  reel.reel = 7;  // an item without a name
  EXPECT_NE(RigTackleProblem(reel, *w.items).find("reel"), std::string::npos);
  Rig tippet = FullRig();
  tippet.leader = 102;
  EXPECT_EQ(RigTackleProblem(tippet, *w.items), "");
  tippet.leader = 110;
  EXPECT_NE(RigTackleProblem(tippet, *w.items).find("tippet"), std::string::npos);
}

TEST(SelectActiveRig, KeysOneToFourAndTheKeypad) {
  SessionRecord s;
  EXPECT_TRUE(SelectActiveRig(s, '3'));
  EXPECT_EQ(s.activeRig, 2);
  EXPECT_TRUE(SelectActiveRig(s, 0x60 + 4));
  EXPECT_EQ(s.activeRig, 3);
  EXPECT_FALSE(SelectActiveRig(s, '5'));
  EXPECT_FALSE(SelectActiveRig(s, '0'));
  EXPECT_EQ(s.activeRig, 3);
}

TEST(AutoReRig, PutsBackWhatTheLastCastHadWhenOwned) {
  FishingWorld w;
  Rig& rig = w.session.rigs[1];
  rig = FullRig();
  rig.bait = kWorm;
  rig.weight = 0;
  SaveTemplate(w.session, 1);
  rig.bait = -1;  // the bait was eaten, the rest of the terminal tackle lost
  rig.hook = rig.weight = rig.floatItem = -1;
  Owned(w, kWorm) = 2;
  Owned(w, kHook) = 1;
  Owned(w, kSplitShot) = 1;
  Owned(w, kFloat) = 0;
  std::vector<int> special;
  AutoReRig(w.session, 1, w.character.inventory, [&](int bait) { special.push_back(bait); });
  EXPECT_EQ(rig.bait, kWorm);
  EXPECT_EQ(rig.hook, 6);
  EXPECT_EQ(rig.weight, 0);
  EXPECT_EQ(rig.floatItem, -1) << "no float left to put on";
  EXPECT_EQ(Owned(w, kWorm), 1);
  EXPECT_EQ(Owned(w, kHook), 0);
  EXPECT_EQ(Owned(w, kSplitShot), 0);
  EXPECT_EQ(w.session.baitLost, 1);
  EXPECT_EQ(w.session.itemsLost, 1) << "split shot is used up";
  EXPECT_EQ(special, std::vector<int>{kWorm});
  // Nothing more happens when the rig already matches.
  AutoReRig(w.session, 1, w.character.inventory, {});
  EXPECT_EQ(Owned(w, kWorm), 1);
}

TEST(AutoReRig, AnEmptyTemplateRestoresNothing) {
  FishingWorld w;
  Owned(w, kWorm) = 5;
  AutoReRig(w.session, 0, w.character.inventory, {});
  EXPECT_EQ(w.session.rigs[0], Rig{});
  EXPECT_EQ(Owned(w, kWorm), 5);
}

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
