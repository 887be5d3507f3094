/*
 * Tests the tackle losses at the water and the pocket losses away from it. A LineInWater fixture
 * drives TeethCheck, Snag, RigLoss, BaitFallOff and a rod break through the fight hooks. A Pockets
 * fixture builds a LossContext for PickLostItem, ItemLossCheck and Incident. Each test checks the
 * shown messages, what the rig gives up and the session's loss counters. Random outcomes are
 * handled in one of two ways: by running many seeds and counting results against loose bounds, or
 * by forcing a chance so high that only one result is expected.
 */
#include "game/fishing/losses.h"

#include <gtest/gtest.h>

#include <regex>

#include "game/fishing/fight_test_support.h"

namespace b3 {
namespace {

using namespace testing;
using namespace test_items;

// Each case sets the line class, the leader and the species' teeth, brings fish 0 to the lure and
// checks whether TeethCheck reports the line bitten through; the trailing notes give the ratio of
// the line's test to the teeth, e.g. 10 div 2 = 5 for class 0.
TEST(Losses, TeethAgainstLineAndLeader) {
  struct Case {
    int lineClass;  // 0: 2 lb, 3: 8 lb, 5: 14 lb
    int leader;
    float teeth;
    bool bitten;  // p of 0 never, p of 1 or more always
  };
  for (const Case& k : {Case{0, -1, 0.2f, true},   // 10 div 2 = 5
                        Case{3, -1, 1.0f, true},   // 10 div 8 = 1
                        Case{5, -1, 9.0f, false},  // 10 div 14 = 0
                        Case{0, 3, 9.0f, false},   // leader 3 protects
                        Case{5, 0, 5.0f, true},    // t x 0.2
                        Case{5, 1, 20.0f, true},   // t x 0.05
                        Case{0, -1, 0.0f, false}}) {
    LineInWater a;
    a.w.tackle->lines[4].lineClass = static_cast<uint8_t>(k.lineClass);
    a.rig().leader = static_cast<int8_t>(k.leader);
    a.bass().teeth = k.teeth;
    // The fish must be at the lure and biting before the check, which the assertion on the next
    // line confirms.
    a.c->hooks.fishAtLure(0);
    ASSERT_EQ(a.w.visit.bitingFish, 0);
    EXPECT_EQ(TeethCheck(*a.c, a.rig()), k.bitten) << k.lineClass << " " << k.leader;
    // On a bite-through the message is the first one shown, the biting fish is cleared to -1 and
    // some line is counted as lost.
    if (k.bitten) {
      EXPECT_EQ(a.shell.shown.at(0), "The line broke!  Must have been teeth!");
      EXPECT_EQ(a.w.visit.bitingFish, -1);
      EXPECT_GT(a.w.session.lineLost, 0);
    }
  }
}

// TackleLoss empties every terminal slot and resets biteKind whatever the rig held, but only some
// parts add to itemsLost: the first case counts spinner, hook, float and leader (4) but not the
// split shot, the second counts only the sinker (weight 5), and an empty rig counts 0.
TEST(Losses, TackleLossCountsWhatWasOnTheLine) {
  struct Case {
    int bait, weight, hook, floatItem, leader;
    int counted;
  };
  for (const Case& k : {Case{kSpinner, 0, 6, 1, 1, 1 + 0 + 1 + 1 + 1},  // split shot is used up anyway
                        Case{kWorm, 5, -1, -1, 102, 0 + 1},             // bait and tippet count nothing
                        Case{-1, -1, -1, -1, -1, 0}}) {
    SessionRecord session;
    Rig rig;
    rig.bait = k.bait;
    rig.weight = static_cast<int8_t>(k.weight);
    rig.hook = static_cast<int8_t>(k.hook);
    rig.floatItem = static_cast<int8_t>(k.floatItem);
    rig.leader = static_cast<int8_t>(k.leader);
    rig.biteKind = 1;
    TackleLoss(session, rig);
    EXPECT_EQ(session.itemsLost, k.counted);
    EXPECT_EQ(rig.bait, -1);
    EXPECT_EQ(rig.weight, -1);
    EXPECT_EQ(rig.hook, -1);
    EXPECT_EQ(rig.floatItem, -1);
    EXPECT_EQ(rig.leader, -1);
    EXPECT_EQ(rig.biteKind, 0);
  }
}

// Snag is run over 60 seeds with a 2 lb line; by the note below about 0.1 + 0.9 x 0.75 = 0.775 of
// snags break, so roughly 46 breaks and 14 escapes are expected, and the bounds of more than 30
// and more than 3 leave room for chance.
TEST(Losses, SnagsBreakOrComeFree) {
  int broke = 0, free = 0;
  const std::regex snag(R"([!-(]{7,22} a snag!)");
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    LineInWater a(seed);
    a.w.tackle->lines[4].lineClass = 0;  // 2 lb: breaks 0.1 + 0.9 x 0.75 of the time
    a.rig().weight = 5;
    const int before = a.rig().lineOnReel;
    const bool ended = Snag(*a.c, a.rig());
    // The first message is checked only against the pattern, whatever words it starts with.
    ASSERT_TRUE(std::regex_match(a.shell.shown.at(0), snag)) << a.shell.shown[0];
    // Tension is zero after a snag, whether the line broke or not.
    EXPECT_EQ(a.rig().tension, 0.0f);
    if (ended) {
      ++broke;
      EXPECT_EQ(a.shell.shown.at(1), "The line broke!");
      // On a break the feet taken off the reel are exactly the feet counted as lost.
      EXPECT_EQ(before - a.rig().lineOnReel, a.w.session.lineLost);
      EXPECT_NE(a.shell.mode, mode::kAfterCast) << "the cast ended";
    } else {
      ++free;
      EXPECT_EQ(a.shell.shown.at(1), "Whew, it came free!");
      EXPECT_EQ(a.shell.mode, mode::kAfterCast);
    }
  }
  EXPECT_GT(broke, 30);
  EXPECT_GT(free, 3);
}

// RigLoss picks one of three outcomes at random, so it runs 60 times with fresh counters and 100
// feet on the reel, 40 out, and a weight on odd passes only, and requires each outcome at least
// once.
TEST(Losses, RigLossMessages) {
  bool whole = false, sinker = false, small = false;
  LineInWater a;
  for (int i = 0; i < 60; ++i) {
    a.shell.shown.clear();
    a.w.session = SessionRecord{};
    a.rig().lineOnReel = 100;
    a.rig().lineOut = 40.0f;
    a.rig().weight = i % 2 ? 5 : -1;
    RigLoss(*a.c, a.rig());
    // The small loss shows nothing and counts 1 foot of line and one item for bait and hook
    // together.
    if (a.shell.shown.empty()) {
      small = true;
      EXPECT_EQ(a.w.session.lineLost, 1);
      EXPECT_EQ(a.w.session.itemsLost, 1) << "bait and hook count once";
    } else if (a.shell.shown[0] == "You lose Hook, Line, and Sinker!") {
      sinker = true;
      EXPECT_EQ(i % 2, 1);
    } else {
      EXPECT_EQ(a.shell.shown[0], "You lose the whole rig!");
      whole = true;
    }
    // Whatever the outcome, no more line is lost than was out (40 feet), and the reel drops by
    // exactly what was counted.
    EXPECT_LE(a.w.session.lineLost, 40);
    EXPECT_EQ(a.rig().lineOnReel, 100 - a.w.session.lineLost);
  }
  EXPECT_TRUE(whole && sinker && small);
}

TEST(Losses, BaitFallsOff) {
  LineInWater a;
  // The fall-off chance is set above 1 so the test can expect the fall on the first call.
  a.w.tackle->baitLure[kSpinner].fallOffChance = 1.01f;
  BaitFallOff(*a.c, a.rig());
  EXPECT_EQ(a.shell.shown, std::vector<std::string>{"The bait fell off!"});
  EXPECT_EQ(a.w.session.itemsLost, 1) << "a lure counts";
  EXPECT_EQ(a.rig().bait, -1);
}

// A rod with a maximum line test of 1 and breakage 1000 against 50 lb line makes the rod the part
// that gives way; hookSet 100 makes the hook set, and speed 20 makes the first fight tick hard
// enough.
TEST(Losses, RodBreaksInAHardFight) {
  LineInWater a;
  a.w.tackle->rods[3].maxLineTest = 1;
  a.w.tackle->rods[3].breakage = 1000.0f;
  a.w.tackle->lines[4].lineClass = 7;  // 50 lb: the line holds
  a.fish().weight = 8.0;
  a.c->hooks.fishAtLure(0);
  a.w.reactions->item[kBassSpecies][kSpinner].hookSet = 100.0f;
  a.c->hooks.setHook();
  a.fish().speed = 20.0f;
  a.c->hooks.fightTick();
  EXPECT_EQ(a.shell.shown, std::vector<std::string>{"THE ROD BROKE!!!"});
  // The broken rod is marked in rig 0's re-rig template with kBrokenRodMark and counted as one
  // lost item.
  EXPECT_EQ(a.w.session.reRig[0].rod, rig_items::kBrokenRodMark);
  EXPECT_EQ(a.w.session.itemsLost, 1);
  // A second tick shows nothing new and the fish stays hooked, so a broken rod does not end the
  // fight.
  a.c->hooks.fightTick();
  EXPECT_EQ(a.shell.shown.size(), 1u) << "a rod breaks once";
  EXPECT_EQ(a.rig().hookedFish, 0) << "the fight goes on";
}

// Bundles a world, an answering shell and an action string for the losses away from the water.
struct Pockets {
  FishingWorld w;
  AnsweringShell shell;
  std::string action;
  LossContext Context() {
    // playSound is left empty so the standard sound file is used, and the action text points at
    // the string so the tests can read what was written into it.
    return LossContext{shell, w.random, *w.items, w.character, w.session, {}, &action};
  }
};

// Item 10 is made very cheap and item 300 very dear, both owned once; with factor 0.1 the loss
// chance goes as factor / price, so over 200000 picks the cheap item must be lost more than 300
// times, the dear one fewer than 5, and no unowned item ever.
TEST(Losses, PickLostItem) {
  Pockets p;
  (*p.w.items)[10].price = 0.01f;
  (*p.w.items)[300].price = 1000.0f;
  int cheap = 0, dear = 0, unowned = 0;
  p.w.character.inventory[10] = 1;
  p.w.character.inventory[300] = 1;
  for (int i = 0; i < 200000; ++i) {
    const int item = PickLostItem(p.w.random, p.w.character.inventory, *p.w.items, 0.1f);
    cheap += item == 10;
    dear += item == 300;
    unowned += item >= 0 && item != 10 && item != 300;
  }
  EXPECT_GT(cheap, 300);
  EXPECT_LT(dear, 5);
  EXPECT_EQ(unowned, 0);
  // Items 430 and up are never lost.
  Pockets q;
  for (int item = 430; item < static_cast<int>(CharacterRecord::kItems); ++item)
    q.w.character.inventory[static_cast<size_t>(item)] = 5;
  for (int i = 0; i < 20000; ++i)
    EXPECT_EQ(PickLostItem(q.w.random, q.w.character.inventory, *q.w.items, 100.0f), -1);
}

// Kind 29 is expected to do nothing, touching neither shell nor action text; then every item from
// 0 to 429 is made cheap and owned 500 times, so kind 3 loses something on each of its seven
// tries.
TEST(Losses, ItemLossCheck) {
  Pockets p;
  auto c = p.Context();
  ItemLossCheck(c, 29);
  EXPECT_TRUE(p.shell.Transcript().empty());
  EXPECT_TRUE(p.action.empty());
  // Everything cheap and owned: each of the seven tries loses something.
  for (int item = 0; item < 430; ++item) {
    (*p.w.items)[static_cast<size_t>(item)].price = 0.01f;
    (*p.w.items)[static_cast<size_t>(item)].name = "Thing " + std::to_string(item);
    p.w.character.inventory[static_cast<size_t>(item)] = 500;
  }
  ItemLossCheck(c, 3);
  EXPECT_EQ(p.action, "Egad!");
  // The sound plays before the message is shown.
  EXPECT_EQ(p.shell.Transcript().at(0), "sound \"st18.b3\" once");
  ASSERT_EQ(p.shell.shown.size(), 1u);
  const std::string& text = p.shell.shown[0];
  const std::string header = "Egad!  You lose the following item(s):\n";
  ASSERT_EQ(text.rfind(header, 0), 0u);
  // One newline ends the header and one ends each of the seven item names.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 7);
  const int lost = p.w.session.baitLost + p.w.session.itemsLost;
  // A lost line takes up to 100 feet and here always 100, since 500 feet are owned; the ceiling
  // division counts each such loss once, e.g. 200 feet give (200 + 99) / 100 = 2.
  EXPECT_EQ(lost + (p.w.session.lineLost + 99) / 100, 7);
}

// Kind 211 is expected to make an incident happen every time, with a delay of 3 to 9 minutes taken
// from timeLeft; the message shows the whole minutes and the item header even though the inventory
// is empty.
TEST(Losses, Incidents) {
  Pockets p;
  auto c = p.Context();
  const float before = p.w.session.timeLeft;
  EXPECT_EQ(Incident(c, 211), 1);
  EXPECT_EQ(p.w.session.incidents, 1);
  const float delay = before - p.w.session.timeLeft;
  EXPECT_GE(delay, 3.0f);
  EXPECT_LE(delay, 9.0f);
  ASSERT_EQ(p.shell.shown.size(), 1u);
  EXPECT_EQ(p.shell.shown[0], "An incident has occurred!\nDelay: " + std::to_string(static_cast<int>(delay)) +
                                  " minutes!\nYou lose the following items:\n")
      << "the header even when nothing was lost";
  int happened = 0;
  // Kind 213 is a rarer hazard: over 1000 tries between 15 and 80 incidents are expected.
  for (int i = 0; i < 1000; ++i) happened += Incident(c, 213);
  EXPECT_GT(happened, 15);
  EXPECT_LT(happened, 80);
}

}  // namespace
}  // namespace b3
