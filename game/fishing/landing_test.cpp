/*
 * Tests landing. The first tests check the text helpers and the point rules directly. The rest
 * reel in the Landed fixture, a tired fish already hooked, through ReelHookedFish and check the
 * messages the test shell records, the session and career records, the rig afterwards and the fish
 * counter of the hole.
 */
#include "game/fishing/landing.h"

#include <gtest/gtest.h>

#include "game/fishing/fight.h"
#include "game/fishing/fight_test_support.h"

namespace b3 {
namespace {

using namespace testing;
using namespace test_items;

// 1.0625 pounds is exactly 17 ounces, so it reads 1 pound and 1 ounce; zero checks the plural
// forms.
TEST(Landing, Texts) {
  EXPECT_EQ(WeightText(1.0625), "1 pound, 1 ounce");
  EXPECT_EQ(WeightText(2.5), "2 pounds, 8 ounces");
  EXPECT_EQ(WeightText(0.0), "0 pounds, 0 ounces");
  EXPECT_EQ(FightTimeText(1.025f), "1 minute, 1 second");
  EXPECT_EQ(FightTimeText(2.5f), "2 minutes, 30 seconds");
}

// Default settings score the species' rate times the weight, 150 * 2.0 = 300. Pounds scoring pays
// 100 a pound whatever the rate.
TEST(Landing, Points) {
  BaseSpecies bass;
  bass.pointsPerPound = 150;
  TournamentSettings t;
  EXPECT_EQ(CatchPoints(t, bass, 10, 12.0, 2.0), 300);
  t.scoring = Scoring::kPounds;
  EXPECT_EQ(CatchPoints(t, bass, 10, 12.0, 3.21), 321) << "pounds: a hundred a pound";
  t.isTournament = 1;
  // A minimum of 14 rejects a 12-inch fish but accepts a 14-inch one, since only strictly shorter
  // fish are rejected.
  t.minLength[10] = 14;
  EXPECT_EQ(CatchPoints(t, bass, 10, 12.0, 3.21), 0) << "too short";
  EXPECT_EQ(CatchPoints(t, bass, 10, 14.0, 3.21), 321);
  t.speciesAllowed[10] = 0;
  EXPECT_EQ(CatchPoints(t, bass, 10, 14.0, 3.21), 0) << "not allowed";
}

// A tired fish reeled to the boat.
struct Landed : LineInWater {
  // No stamina, one foot of line out and a still fish let one reel land the fish. Time left is set
  // 1.025 minutes past the hook time, so the fight reads "1 minute, 1 second".
  Landed() {
    Hook();
    rig().stamina = -1.0f;
    rig().lineOut = 1.0f;
    fish().speed = 0.0f;
    w.session.timeLeft = w.visit.hookTime - 1.025f;
  }
  bool Reel() { return ReelHookedFish(*c); }
};

TEST(Landing, TheCatchIsAnnouncedAndRecorded) {
  Landed a;
  a.w.world.species[0].name = "bass";
  a.fish().length = 12.25;
  a.fish().weight = 1.0625;
  a.w.character.holeFish[0] = 9;
  ASSERT_TRUE(a.Reel());
  ASSERT_FALSE(a.shell.shown.empty());
  // 212 is the fixture species' points per pound times 1.0625 pounds, truncated. No article word
  // appears because "bass" starts with a consonant and 12.25 inches is neither tiny nor a trophy.
  EXPECT_EQ(
      a.shell.shown[0],
      "You landed him!\nThe fight lasted 1 minute, 1 second!\nYou catch a bass!\nLength: 12.25 inches!\n"
      "Weight: 1 pound, 1 ounce!\nPoint value: 212");
  ASSERT_EQ(a.w.session.catches.size(), 1u);
  const CatchEntry& e = a.w.session.catches[0];
  EXPECT_EQ(e.speciesSlot, 0);
  EXPECT_EQ(e.length, 12.25);
  EXPECT_EQ(e.weight, 1.0625);
  EXPECT_EQ(e.bait, kSpinner);
  EXPECT_EQ(e.lineClass, 3);
  EXPECT_EQ(e.points, 212);
  // The expected minute assumes a 120-minute session.
  EXPECT_EQ(e.minute, static_cast<int>(120.0f - a.w.session.timeLeft));
  EXPECT_EQ(a.w.session.catchCount, 1);
  EXPECT_EQ(a.w.session.caughtBySpecies[kBassSpecies], 1);
  EXPECT_EQ(a.w.character.careerCatch[kBassSpecies], 1);
  EXPECT_TRUE(a.w.visit.fish.empty());
  // Landing lowers the hole's fish counter from 9 to 8.
  EXPECT_EQ(a.w.character.holeFish[0], 8);
  EXPECT_EQ(a.rig().hookedFish, -1);
  EXPECT_EQ(a.w.visit.bitingFish, -1);
  // The last message shows that reeling ended the cast after the landing.
  EXPECT_EQ(a.shell.shown.back(), "Cast to same spot?") << "the cast ended";
  EXPECT_EQ(a.shell.mode, mode::kCasting);
}

TEST(Landing, TheWordBeforeTheName) {
  struct Case {
    const char* name;
    double length;
    bool polite;
    const char* says;
  };
  // The bass's lengths: 6 and 8 make TINY below 7 inches, 16 and 24 TROPHY above 20.
  for (const Case& k :
       {Case{"Eel", 12.0, false, "You landed him!"}, Case{"Bass", 21.0, false, "You landed him!"},
        Case{"Eel", 6.5, true, "You landed him/her!"}, Case{"Bass", 12.0, false, "You landed him!"}}) {
    Landed a;
    a.w.preferences.politeFish = k.polite;
    a.w.world.species[0].name = k.name;
    a.fish().length = k.length;
    a.Reel();
    const std::string& text = a.shell.shown.at(0);
    // rfind from position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind(k.says, 0), 0u) << text;
    // The expected wording follows the fixture bass's bounds: above 20 inches TROPHY, below 7
    // TINY, otherwise "an" before a vowel, here "Eel".
    const std::string word = k.length > 20      ? std::string("You catch a TROPHY ") + k.name
                             : k.length < 7     ? std::string("You catch a TINY ") + k.name
                             : k.name[0] == 'E' ? std::string("You catch an ") + k.name
                                                : std::string("You catch a ") + k.name;
    EXPECT_NE(text.find(word + "!"), std::string::npos) << text;
  }
}

TEST(Landing, TournamentQuestionOnlyForACountingFish) {
  // With a minimum of 20 the fixture fish scores 0 and is never asked about. With 0 it scores, is
  // asked, and the shell's No answer zeroes its points.
  for (int minLength : {0, 20}) {
    Landed a;
    a.w.tournament.isTournament = 1;
    a.w.tournament.allowCulling = 0;
    a.w.tournament.minLength[kBassSpecies] = static_cast<uint8_t>(minLength);
    a.shell.yesNo = MsgAnswer::kNo;
    a.Reel();
    const bool asked = std::find(a.shell.shown.begin(), a.shell.shown.end(), "Want this fish to count?") !=
                       a.shell.shown.end();
    EXPECT_EQ(asked, minLength == 0);
    EXPECT_EQ(a.w.session.catches.at(0).points, 0) << "No, or too short: still listed, no points";
  }
}

TEST(Landing, SwallowedHookAndCutLine) {
  Landed a;
  // Bite kind 2 marks a swallowed hook; the rig's line on the reel ends at 99, one foot less.
  a.rig().biteKind = 2;
  a.rig().hook = 6;
  a.Reel();
  EXPECT_EQ(a.shell.shown.back().substr(0, 33), "Oh no!  He swallowed the hook!\nYo");
  EXPECT_EQ(a.shell.shown[1], "Oh no!  He swallowed the hook!\nYou do the right thing and cut the line.");
  EXPECT_EQ(a.rig().bait, -1);
  EXPECT_EQ(a.rig().hook, -1);
  EXPECT_EQ(a.rig().lineOnReel, 99);
  EXPECT_EQ(a.w.session.itemsLost, 1);
  EXPECT_EQ(a.w.session.lineLost, 1);

  Landed boot;
  // Slot 0 is mapped to base species 62, given the bass's data, so it lands like the bass but
  // takes the cut-line branch. 62 is also at or above 60, so it counts as a non-fish.
  boot.w.world.species[0].baseSpecies = 62;
  (*boot.w.species)[62] = boot.bass();
  boot.w.world.species[0].name = "Old Boot";
  boot.Reel();
  EXPECT_EQ(boot.shell.shown[1], "You cut the line, losing bait and hook!");
  EXPECT_EQ(boot.w.session.nonFishCount, 1);
}

TEST(Landing, WorldRecordAndBait) {
  Landed a;
  // Species 23 weighing 22.5 pounds beats the 22.25-pound record, so the prize message follows the
  // landing message.
  a.w.world.species[0].baseSpecies = 23;
  (*a.w.species)[23] = a.bass();
  a.fish().weight = 22.5;
  a.fish().length = 30.0;
  const float money = a.w.character.money;
  a.Reel();
  EXPECT_EQ(a.shell.shown[1],
            "You catch the world record Largemouth Bass!\nYou win $1,329,063 in endorsement prizes!");
  EXPECT_EQ(a.w.character.money, money + 1329063.0f);

  struct Case {
    int species;
    double length;
    int item;
  };
  // A 4.5-inch minnow is kept as item 6, a 5.5-inch one as item 7, and bait fish 58 as item 27.
  for (const Case& k : {Case{0, 4.5, 6}, Case{0, 5.5, 7}, Case{58, 3.0, 27}}) {
    Landed b;
    b.w.world.species[0].baseSpecies = static_cast<uint8_t>(k.species);
    (*b.w.species)[static_cast<size_t>(k.species)] = b.bass();
    b.fish().length = k.length;
    b.Reel();
    EXPECT_EQ(b.shell.shown.at(1), "Keep fish for later use as bait?");
    EXPECT_EQ(b.w.character.inventory[static_cast<size_t>(k.item)], 1) << k.species << " " << k.length;
  }
}

}  // namespace
}  // namespace b3
