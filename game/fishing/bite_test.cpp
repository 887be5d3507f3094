/*
 * Tests the bite rules on a LineInWater setup. The setup's shell records tones, sounds, messages
 * and game modes in a transcript, and its scripted clock is moved forward by Delay to reach the
 * end of a bite. Each case builds a fresh setup, then forces an outcome by pinning species values,
 * bait reactions or tackle tables at or beyond the limits of the random rolls. Coverage includes
 * the tone's frequency and routing, the holding of a quiet hole, stolen, swallowed and ordinary
 * bites, an unanswered bite's end, a rod pulled in, and hook sets and their failures, as well as
 * the time that special baits cost.
 */
#include "game/fishing/bite.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/sound_table.h"
#include "game/fishing/fight_test_support.h"

namespace b3 {
namespace {

using namespace testing;
using namespace test_items;

// Used for checking whether the transcript contains one exact entry.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(Bite, ToneFollowsThePreference) {
  struct Case {
    int speaker, soundCard, rodDown;
    bool tone, loop;
  };
  // A weak bite (strength at most 1.25) sounds the highest tone, 4700 Hz, bite tone 7.
  for (const Case& k : {Case{1, 0, 0, true, false}, Case{0, 1, 0, false, true}, Case{0, 0, 0, false, false},
                        Case{1, 1, 0, true, true}, Case{1, 1, 1, false, false}}) {
    LineInWater a;
    a.bass().biteStrength = 0.0f;
    a.w.preferences.bitesSpeaker = k.speaker;
    a.w.preferences.bitesSoundCard = k.soundCard;
    a.rig().rodDown = k.rodDown;
    a.TryBite(*a.c, 0);
    const auto& t = a.shell.Transcript();
    SCOPED_TRACE(::testing::PrintToString(t));
    EXPECT_EQ(a.w.visit.bitingFish, 0);
    EXPECT_EQ(a.rig().biteFelt, 1.0f) << "felt even with the rod set down";
    EXPECT_EQ(Has(t, "tone 4700 on"), k.tone);
    EXPECT_EQ(Has(t, "sound \"st39.b3\" loop"), k.loop);
    EXPECT_EQ(a.w.visit.loopingSoundOn, k.loop);
    // Stopping the sound through the context's hook must clear the loop flag every time, while
    // only the sound card's branch sends "sound stop".
    a.c->hooks.stopBiteSound();
    EXPECT_FALSE(a.w.visit.loopingSoundOn);
    EXPECT_EQ(Has(a.shell.Transcript(), "sound stop"), k.soundCard == 1);
  }
}

TEST(Bite, ToneFrequencyByStrength) {
  // 120000 / 30 is exactly 4000 Hz. A strength of 4000 gives 30 Hz, clamped to the 37 Hz floor.
  EXPECT_EQ(BiteToneFrequency(30.0f), 4000.0f);
  EXPECT_EQ(static_cast<int>(BiteToneSound(BiteToneFrequency(30.0f))), 39);
  EXPECT_EQ(BiteToneFrequency(4000.0f), 37.0f);
  EXPECT_EQ(static_cast<int>(BiteToneSound(BiteToneFrequency(4000.0f))), 32);
  EXPECT_EQ(BiteToneFrequency(0.0f), 4700.0f) << "no strength: no division";
  EXPECT_EQ(BiteToneFrequency(-3.0f), 4700.0f);
}

TEST(Bite, AQuietHoleNeverBites) {
  LineInWater a;
  a.w.hole().activity = 0.0f;
  // With activity 0, no number of tries can make the fish bite, and it stays approaching.
  for (int i = 0; i < 2000; ++i) a.TryBite(*a.c, 0);
  EXPECT_EQ(a.w.visit.bitingFish, -1);
  EXPECT_EQ(a.fish().state, fish_state::kApproaching);
}

TEST(Bite, BaitIsStolenOrSwallowedButALureNever) {
  struct Case {
    int bait;
    float steal, swallow;
    int kind;  // 0 ordinary, 1 stolen, 2 swallowing
  };
  // Chances of 1.01 make a roll certain, and 0 makes it impossible. The spinner case sets both to
  // 1 to show that a lure ignores them.
  for (const Case& k : {Case{kSpinner, 1.0f, 1.0f, 0}, Case{kWorm, 0.0f, 1.01f, 2},
                        Case{kWorm, 1.01f, 0.0f, 1}, Case{kWorm, 0.0f, 0.0f, 0}}) {
    LineInWater a;
    a.rig().bait = k.bait;
    // Only bait numbers below 32 get a reaction written into the table.
    if (k.bait < 32) a.w.reactions->bait[kBassSpecies][static_cast<size_t>(k.bait)] = {k.steal, k.swallow};
    a.TryBite(*a.c, 0);
    SCOPED_TRACE(k.bait);
    EXPECT_EQ(std::min(a.rig().biteKind, 2), k.kind);
    EXPECT_EQ(a.rig().bait, k.kind == 1 ? -1 : k.bait);
    if (k.kind == 2) {
      // The scripted clock has not moved since the bite, so biteKind must be exactly 2 plus the
      // bite's remaining milliseconds.
      EXPECT_EQ(a.rig().biteKind, 2 + static_cast<int>(a.rig().biteEnd - a.shell.script().Milliseconds()));
    }
  }
}

TEST(Bite, AnUnansweredBiteEnds) {
  LineInWater a;
  a.TryBite(*a.c, 0);
  ASSERT_EQ(a.w.visit.bitingFish, 0);
  EXPECT_EQ(a.c->hooks.expireBite(), AfterCastResult::kGoesOn);
  EXPECT_EQ(a.w.visit.bitingFish, 0) << "not yet";
  a.shell.script().Delay(1001);  // at most 40 / 4 x 100 ms
  EXPECT_EQ(a.c->hooks.expireBite(), AfterCastResult::kGoesOn);
  EXPECT_EQ(a.w.visit.bitingFish, -1);
  EXPECT_EQ(a.fish().state, fish_state::kLooking);
  EXPECT_EQ(a.rig().tension, 0.0f);
  EXPECT_EQ(a.rig().shownTension, -35.0f);

  LineInWater swallowing;
  swallowing.rig().bait = kWorm;
  swallowing.w.reactions->bait[kBassSpecies][kWorm] = {0.0f, 1.01f};
  swallowing.TryBite(*swallowing.c, 0);
  // Five seconds is far past any bite that TryBite could time here.
  swallowing.shell.script().Delay(5000);
  swallowing.c->hooks.expireBite();
  EXPECT_EQ(swallowing.w.visit.bitingFish, 0) << "a swallowing fish never lets go by itself";
}

TEST(Bite, AHeavyFishPullsTheUnattendedRodIn) {
  LineInWater a;
  a.fish().weight = 100.0;  // 1600 inches of fish against a 72-inch rod
  a.rig().rodDown = 1;
  // A set weight puts a sinker on the rig, so the sinker counts among the lost items.
  a.rig().weight = 5;
  a.TryBite(*a.c, 0);
  a.shell.script().Delay(1001);
  // The shell must be in the after-cast mode for the tick to run its bite expiry.
  a.shell.mode = mode::kAfterCast;
  AfterCastChanges changes;
  EXPECT_EQ(AfterCastTick(*a.c, changes), AfterCastResult::kRodPulledIn);
  EXPECT_EQ(a.shell.shown.front(), "HE PULLED YOUR ROD IN!");
  EXPECT_EQ(a.rig().rod, -1);
  EXPECT_EQ(a.rig().reel, -1);
  EXPECT_EQ(a.rig().line, -1);
  EXPECT_EQ(a.rig().lineOnReel, 0);
  EXPECT_EQ(a.w.session.lineLost, 100);
  EXPECT_EQ(a.w.session.itemsLost, 2 + 1 + 1) << "rod, reel, the spinner and the sinker";
  EXPECT_TRUE(a.w.visit.fish.empty()) << "the fish went with the rod";
  EXPECT_EQ(a.shell.mode, mode::kHoleFirst);
}

TEST(Bite, SetHook) {
  {
    LineInWater a;
    a.rig().antireverse = 1;
    a.SetHook(*a.c);
    EXPECT_EQ(a.w.visit.status, "Nothing is biting!");
    EXPECT_EQ(a.w.session.hookSetTries, 1);
    EXPECT_EQ(a.rig().antireverse, 0);
    EXPECT_EQ(a.rig().rodLift, 8.0f);
  }
  {
    LineInWater a;
    // A chance of 100 percent makes the stuck drag certain, which appends the warning to the
    // status.
    a.w.tackle->reels[1].dragStuckChance = 100.0f;
    a.Hook();
    EXPECT_EQ(a.w.visit.status, "You set the hook!  But, uh-oh, the drag is stuck!");
    EXPECT_EQ(a.w.session.playerMode, mode::kFishOn);
    EXPECT_EQ(a.w.session.hooksSet, 1);
    EXPECT_EQ(a.rig().hookedFish, 0);
    EXPECT_EQ(a.rig().pressure, 10);
    EXPECT_EQ(a.fish().state, fish_state::kHooked);
    // The bounds follow from a 10 to 20 stamina range on a 2 lb fish: range × weight × 0.1.
    EXPECT_GE(a.rig().stamina, 10 * 2.0f * 0.1f);
    EXPECT_LE(a.rig().stamina, 20 * 2.0f * 0.1f);
    EXPECT_EQ(a.w.visit.hookTime, a.w.session.timeLeft);
    EXPECT_TRUE(Has(a.shell.Transcript(), "sound \"st44.b3\" once"));
  }
  {
    // A hook for 20-inch fish never holds a 15-inch fish on bait; a lure ignores the hook.
    for (int bait : {kWorm, kSpinner}) {
      LineInWater a;
      a.fish().length = 15.0;
      // A hookValue of 20 exceeds the fish's 15 inches, so only the bait case fails.
      a.w.tackle->hooks[6].hookValue = 20.0f;
      a.rig().hook = 6;
      a.rig().bait = bait;
      a.Hook();
      EXPECT_EQ(a.w.visit.status, bait == kWorm ? "You fail to set the hook!" : "You set the hook!");
      EXPECT_EQ(a.w.visit.bitingFish, bait == kWorm ? -1 : 0);
    }
  }
  {
    LineInWater a;
    a.rig().bait = kWorm;
    // A steal chance of 1.01 makes the theft certain, so the strike fails and no hook set is
    // counted.
    a.w.reactions->bait[kBassSpecies][kWorm] = {1.01f, 0.0f};
    a.Hook();
    EXPECT_EQ(a.w.visit.status, "Your rig feels suspiciously light!");
    EXPECT_EQ(a.w.session.hooksSet, 0);
  }
}

TEST(Bite, TheLongerASwallowingFishIsLeftTheSurerTheHook) {
  LineInWater a;
  a.rig().bait = kWorm;
  // A chance of 2.0 would make any ordinary hook light, so lightlyHooked 0 proves the swallow
  // rule.
  a.bass().lightHookChance = 2.0f;
  a.w.reactions->bait[kBassSpecies][kWorm] = {0.0f, 1.01f};
  a.TryBite(*a.c, 0);
  ASSERT_GE(a.rig().biteKind, 2);
  // Waiting until biteEnd leaves a remaining time of 0, which makes the swallow check succeed.
  a.shell.script().Delay(static_cast<int>(a.rig().biteEnd - a.shell.script().Milliseconds()));
  a.SetHook(*a.c);
  EXPECT_EQ(a.w.visit.status, "You set the hook!");
  EXPECT_EQ(a.rig().biteKind, 2);
  EXPECT_EQ(a.w.session.hooksSet, 0) << "a swallowed bait is not a hook set";
  EXPECT_EQ(a.rig().lightlyHooked, 0) << "a swallowed hook holds";
}

TEST(Bite, SpecialBaits) {
  LineInWater a;
  const float before = a.w.session.timeLeft;
  // Item 2 is not special, so the five items give only four messages.
  for (int item : {13, 14, 15, 16, 2}) a.c->hooks.specialBait(item);
  ASSERT_EQ(a.shell.shown.size(), 4u);
  EXPECT_EQ(a.shell.shown[0], "Don't let the Crawdad pinch you!");
  EXPECT_EQ(a.shell.shown[3], "Phew!  Stinkbait really stinks!");
  for (int k : {1, 2}) {
    const std::string& text = a.shell.shown[static_cast<size_t>(k)];
    EXPECT_EQ(text.rfind("It takes ", 0), 0u) << text;
    EXPECT_NE(text.find(" minutes to hook the Hellgrammite!\nThey are quite ferocious!"), std::string::npos);
  }
  // The total time lost lies between the two minima, 2 + 1.5, and the two maxima, 6.5 + 4.2, with
  // a small float tolerance.
  EXPECT_GE(before - a.w.session.timeLeft, 2.0f + 1.5f);
  EXPECT_LE(before - a.w.session.timeLeft, 6.5f + 4.2f + 0.001f);
}

}  // namespace
}  // namespace b3
