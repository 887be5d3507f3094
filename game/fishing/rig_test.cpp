/*
 * Tests rig_rules with a fully loaded FullRig and a FishingWorld. It covers ReturnTackle one part
 * at a time and all at once, the missing-tackle text and its message, the catalogue checks, the
 * keys for the active rig, and the re-rig template. Inventories start empty or with set counts, so
 * totals show exactly what came back or was taken.
 */
#include <gtest/gtest.h>

#include "game/fishing/fishing_test_support.h"
#include "game/fishing/rig_rules.h"

namespace b3 {
namespace {

using namespace testing;
using namespace test_items;

// A writable reference to how many of an item the world's character owns.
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

// Each case takes one part off a variant of the full rig into an empty inventory, and checks that
// one item grew by the gain and that the total equals it, so nothing else came back.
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
  // Worm, split shot (weight 0) and tippet (leader 102) give nothing back, and the line gives back
  // its 90 feet on the reel.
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

// Taking all parts off leaves the rig equal to a default Rig, and the line's 90 feet come back.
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
  // An empty rig gives all four lines, in the order bait, rod, reel, line.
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

  // A silent check shows nothing; a loud one shows one message, which the script shell records
  // with each newline written as a backslash and n.
  ScriptShell shell("msgbox ok\n");
  EXPECT_FALSE(RigComplete(shell, empty, true));
  EXPECT_TRUE(shell.Messages().empty());
  EXPECT_FALSE(RigComplete(shell, empty, false));
  ASSERT_EQ(shell.Messages().size(), 1u);
  EXPECT_EQ(shell.Messages()[0], "\\nPut on a bait or lure!\\nSelect a rod!\\nSelect a reel!\\nSelect line!");
}

// Rod 40 lies outside its category, and reel 7 is inside it but nameless; tippet index 2 (leader
// 102) exists and tippet index 10 (leader 110) does not; a reel with no feet left fails even when
// all parts are known.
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
  Rig empty = FullRig();
  empty.lineOnReel = 0;  // every foot lost since the line was spooled
  EXPECT_EQ(RigTackleProblem(empty, *w.items),
            "There is no line left on the reel!\nChoose / Modify Rig first.");
}

// '3' selects rig 2 and the test's keypad code selects rig 3; '5' and '0' are refused and leave
// rig 3 active.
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

// Rig 1's template is saved with a worm, hook 6 and split shot, then those parts are cleared; with
// two worms, one hook, one split shot and no float owned, the re-rig restores all but the float.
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
  // One of each restored part is taken from the inventory; the worm counts as lost bait and runs
  // the callback once, and the split shot counts as a lost item.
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

// A default template has every slot empty, so nothing is put on and the five worms stay owned.
TEST(AutoReRig, AnEmptyTemplateRestoresNothing) {
  FishingWorld w;
  Owned(w, kWorm) = 5;
  AutoReRig(w.session, 0, w.character.inventory, {});
  EXPECT_EQ(w.session.rigs[0], Rig{});
  EXPECT_EQ(Owned(w, kWorm), 5);
}

}  // namespace
}  // namespace b3
