/*
 * Tests the fight rules through the LineInWater fixture, a spinner in the water over a bass: the
 * effective drag formula, the pressure and reel keys, line breaks, fish getting off, leaps and
 * rests, and whole fights from bite to landing. A seeded fight is played twice to show the random
 * draws replay exactly. Damaged catalogue values are run through every key to check that the
 * fight's values stay finite and within their bounds.
 */
#include "game/fishing/fight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "game/fishing/bite.h"
#include "game/fishing/fight_test_support.h"

namespace b3 {
namespace {

using namespace testing;
using namespace test_items;

TEST(Fight, EffectiveDragGrowsAsTheSpoolEmpties) {
  struct Case {
    float lineOut;
    int drag;
    int freespool, antireverse, stuck;
    float capacity;
    float expected;
  };
  // Capacity 0 falls back to the line on the reel as a full spool, so the last case matches the
  // first.
  for (const Case& k : {
           Case{0.0f, 60, 0, 0, 0, 100.0f, 60.0f},     // full spool: the setting
           Case{50.0f, 60, 0, 0, 0, 100.0f, 90.0f},    // half out: 1.5 times
           Case{50.0f, 80, 0, 0, 0, 100.0f, 100.0f},   // capped
           Case{100.0f, 20, 0, 0, 0, 100.0f, 100.0f},  // all out: locked
           Case{0.0f, 60, 1, 0, 0, 100.0f, 5.0f},      // freespool
           Case{0.0f, 60, 0, 1, 0, 100.0f, 10.0f},     // antireverse
           Case{0.0f, 60, 0, 0, 1, 100.0f, 100.0f},    // the drag is stuck
           Case{0.0f, 60, 0, 0, 0, 0.0f, 60.0f},       // a reel without a capacity
       }) {
    Rig rig;
    rig.lineOnReel = 100;
    rig.lineOut = k.lineOut;
    rig.drag = static_cast<int8_t>(k.drag);
    rig.freespool = k.freespool;
    rig.antireverse = k.antireverse;
    rig.dragStuck = k.stuck;
    rig.spoolCapacity = k.capacity;
    EXPECT_FLOAT_EQ(EffectiveDrag(rig), k.expected) << k.lineOut << " " << k.drag;
  }
}

// The pressure is 10 before the first press, and each Space adds 4; the eleventh press stays at
// the cap of 50.
TEST(Fight, SpaceRaisesThePressureByFourUpToFifty) {
  LineInWater a;
  a.Hook();
  ASSERT_EQ(a.w.session.playerMode, mode::kFishOn);
  std::vector<int> seen;
  for (int i = 0; i < 11 && a.rig().hookedFish >= 0; ++i) {
    a.Key(key::kSpace);
    seen.push_back(a.rig().pressure);
  }
  EXPECT_EQ(seen, (std::vector<int>{14, 18, 22, 26, 30, 34, 38, 42, 46, 50, 50}));
}

// Speed 20 beats pressure 10, so no line comes in and the pressure falls to 9; speed 1 then loses
// to 9 and the 24-retrieve reel gains 2 feet.
TEST(Fight, ReelingGainsLineOnlyAgainstASlowerFish) {
  LineInWater a;
  a.Hook();
  a.fish().speed = 20.0f;
  a.rig().pressure = 10;
  const float out = a.rig().lineOut;
  EXPECT_FALSE(ReelHookedFish(*a.c));
  EXPECT_EQ(a.rig().lineOut, out);
  EXPECT_EQ(a.rig().pressure, 9);
  a.fish().speed = 1.0f;
  EXPECT_FALSE(ReelHookedFish(*a.c));
  EXPECT_EQ(a.rig().lineOut, out - 2.0f);
  // A fish with stamina left cannot be landed: one foot of line stays out.
  a.rig().lineOut = 1.0f;
  a.rig().stamina = 5.0f;
  a.rig().pressure = 10;
  EXPECT_FALSE(ReelHookedFish(*a.c));
  EXPECT_EQ(a.rig().lineOut, 1.0f);
  EXPECT_EQ(a.rig().hookedFish, 0);
}

// Pressure 30 and speed 30 at drag 100 on an 8-pound fish give tension 25.92, and rod lift 1 puts
// all of it on the line, more than the 2-pound line holds, so the first tick breaks it.
TEST(Fight, ARunAtFullDragOnLightLineBreaksIt) {
  LineInWater a;
  a.w.tackle->lines[4].lineClass = 0;  // 2 lb
  a.fish().weight = 8.0;
  a.Hook();
  a.fish().speed = 30.0f;
  a.rig().pressure = 30;
  a.rig().rodLift = 1.0f;
  a.rig().drag = 100;
  AfterCastChanges changes;
  EXPECT_EQ(AfterCastTick(*a.c, changes), AfterCastResult::kLineBroke);
  ASSERT_GE(a.shell.shown.size(), 2u);
  EXPECT_EQ(a.shell.shown[0], "He broke the line!\nWant to know what he was?");
  EXPECT_EQ(a.shell.shown[1], "He was a ... Bass\nHe was about 12 inches long!");
  EXPECT_EQ(a.w.session.gotAway, 1);
  EXPECT_TRUE(a.w.visit.fish.empty());
  EXPECT_EQ(a.rig().hookedFish, -1);
  EXPECT_EQ(a.w.visit.bitingFish, -1);
  EXPECT_GT(a.w.session.lineLost, 0);

  // Answering no skips the fish's name, so the second message is not its description.
  LineInWater polite;
  polite.w.preferences.politeFish = 1;
  polite.shell.yesNo = MsgAnswer::kNo;
  polite.w.tackle->lines[4].lineClass = 0;
  polite.fish().weight = 8.0;
  polite.Hook();
  polite.fish().speed = 30.0f;
  polite.rig().pressure = 30;
  polite.rig().rodLift = 1.0f;
  EXPECT_EQ(AfterCastTick(*polite.c, changes), AfterCastResult::kLineBroke);
  EXPECT_EQ(polite.shell.shown[0], "He/she broke the line!\nWant to know what he/she was?");
  EXPECT_NE(polite.shell.shown[1].rfind("He/she", 0), 0u) << "no name asked for";
}

// lightHookChance 2 makes the hook light, and getOffFactor 40 is above the 32 the first draw is
// scaled by, so the fish gets off on the first tick.
TEST(Fight, ALightlyHookedFishGetsOff) {
  LineInWater a;
  a.bass().lightHookChance = 2.0f;
  a.bass().getOffFactor = 40.0f;
  a.rig().floatItem = 1;
  a.rig().floatState = 2;
  a.Hook();
  ASSERT_EQ(a.rig().lightlyHooked, 1);
  AfterCastChanges changes;
  EXPECT_EQ(AfterCastTick(*a.c, changes), AfterCastResult::kGoesOn);
  EXPECT_EQ(a.shell.shown, std::vector<std::string>{"OOOOOOOOOHHHH!  He got off!"});
  EXPECT_EQ(a.w.visit.status, "OOOOOOOOOHHHH!  He got off!");
  EXPECT_EQ(a.w.session.gotAway, 1);
  EXPECT_EQ(a.w.session.hooksSet, 0);
  EXPECT_EQ(a.w.session.playerMode, mode::kAfterCast);
  EXPECT_EQ(a.rig().hookedFish, -1);
  EXPECT_EQ(a.rig().floatState, 0);
  EXPECT_EQ(a.shell.mode, mode::kAfterCast) << "the line stays in the water";
}

// Speed 60 lifts the lure 6 feet in one tick, from 5 to -1, past the surface.
TEST(Fight, ALeapEndsInASplash) {
  LineInWater a;
  a.Hook();
  a.fish().state = fish_state::kHooked + fish_state::kLeap;
  a.fish().speed = 60.0f;
  a.rig().lureDepth = 5.0f;
  FightStep(*a.c);
  EXPECT_EQ(a.w.visit.status, "He leaps!");
  EXPECT_EQ(a.fish().state, fish_state::kHooked);
  EXPECT_EQ(a.fish().speed, 1.0f);
  EXPECT_EQ(a.rig().lureDepth, 1.0f);
  EXPECT_EQ(a.shell.Transcript().back(), "sound \"st43.b3\" once");
}

// State 701 counts down to 700 while speed falls by one from 3.5; the next tick leaves the rest
// and the fish is hooked again.
TEST(Fight, ARestingFishSlowsAndResumes) {
  LineInWater a;
  a.Hook();
  a.fish().state = 701;
  a.fish().speed = 3.5f;
  HookedFishStep(*a.c, 0);
  EXPECT_EQ(a.fish().state, 700);
  EXPECT_EQ(a.fish().speed, 2.5f);
  HookedFishStep(*a.c, 0);
  EXPECT_EQ(a.fish().state, fish_state::kHooked);
}

// The keys of the line in the water, a fish on or not.
TEST(Fight, AfterCastKeys) {
  // Reel 1 has no antireverse and refuses 'A'; reel 2 toggles it, setting the effective drag to 10
  // and back to the capped drag.
  LineInWater a;
  a.Key(key::kSpace);
  EXPECT_EQ(a.w.visit.status, "Nothing is biting!");
  a.Key('S', true);
  EXPECT_EQ(a.w.visit.status, "Beware!  Rod is set down!");
  EXPECT_EQ(a.rig().rodDown, 1);
  a.Key('A', true);
  EXPECT_EQ(a.w.visit.status, "No Antireverse on that reel!");
  a.Key('D', true);
  EXPECT_EQ(a.w.visit.status, "You have no LCR!");
  a.Key(key::kEnter);
  EXPECT_EQ(a.w.visit.status, "Reel In");
  EXPECT_EQ(a.rig().rodDown, 0);
  a.rig().reel = 2;
  a.Key('A', true);
  EXPECT_EQ(a.w.visit.status, "Toggle Antireverse");
  EXPECT_EQ(a.rig().antireverse, 1);
  EXPECT_EQ(a.rig().effectiveDrag, 10.0f);
  a.Key('A', true);
  EXPECT_EQ(a.rig().effectiveDrag, 100.0f) << "back to the drag";
  a.rig().reel = 1;
  a.Hook();
  a.Key('S', true);
  EXPECT_EQ(a.w.visit.status, "Don't set the rod down now!");
  a.Key('Q');
  EXPECT_EQ(a.rig().freespool, 1);
  EXPECT_EQ(a.rig().effectiveDrag, 5.0f);
  EXPECT_EQ(a.rig().pressure, 0);
  const float out = a.rig().lineOut;
  a.Key(key::kEnter);
  EXPECT_EQ(a.rig().freespool, 0) << "Enter only leaves freespool";
  EXPECT_GE(a.rig().lineOut, out);
  a.Key(key::kEscape);
  EXPECT_EQ(a.rig().hookedFish, 0) << "Esc does nothing while a fish is on";
}

// One full fight, from the bite to the landing or the loss, with the angler reeling and
// pulling in turn.
std::vector<std::string> PlayFight(uint32_t seed, SessionRecord& session) {
  // The seed fixes every draw, so two plays with one seed must give the same messages, transcript,
  // session and next random number.
  LineInWater a(seed);
  a.bass().maxSpeed = 8.0f;
  a.bass().speedGain = 1.0f;
  a.bass().leapFactor = 0.2f;
  a.bass().runFactor = 1.0f;
  a.bass().lightHookChance = 0.3f;
  a.bass().getOffFactor = 0.05f;
  a.rig().drag = 60;
  a.w.reactions->item[kBassSpecies][kSpinner].hookSet = 100.0f;
  // The fish comes to the lure in the tick, bites, and the angler strikes.
  for (int i = 0; i < 1000 && a.w.visit.bitingFish < 0; ++i) {
    AfterCastChanges changes;
    AfterCastTick(*a.c, changes);
  }
  // Space strikes the biting fish; then Space goes every third key and Enter otherwise, with a
  // tick after each key while the cast lasts, and 20000 rounds bound the loop.
  a.Key(key::kSpace);
  for (int i = 0; i < 20000 && a.shell.mode == mode::kAfterCast && a.w.session.playerMode == mode::kFishOn;
       ++i) {
    a.Key(i % 3 == 0 ? key::kSpace : key::kEnter);
    AfterCastChanges changes;
    if (a.shell.mode == mode::kAfterCast) AfterCastTick(*a.c, changes);
  }
  session = a.w.session;
  std::vector<std::string> out = a.shell.shown;
  for (const auto& line : a.shell.Transcript()) out.push_back(line);
  // The generator's next value shows that both plays made the same number of draws, not only the
  // same outcome.
  out.push_back(std::to_string(a.w.random.Next()));
  return out;
}

TEST(Fight, ASeededFightReplaysExactly) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SessionRecord first, second;
    const auto a = PlayFight(seed, first);
    const auto b = PlayFight(seed, second);
    EXPECT_EQ(a, b);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.catchCount + first.gotAway, 1) << "the fight ended, one way or the other";
  }
}

// hookSet 100 makes the strike set the hook. Space while the pressure is at most two over the
// fish's speed and Enter otherwise keeps the pressure just above the speed, so reeling keeps
// gaining line.
TEST(Fight, ABiteFeltHookedFoughtAndLanded) {
  LineInWater a;
  a.w.reactions->item[kBassSpecies][kSpinner].hookSet = 100.0f;
  a.bass().maxSpeed = 6.0f;
  a.bass().speedGain = 1.0f;
  AfterCastChanges changes;
  for (int i = 0; i < 1000 && a.w.visit.bitingFish < 0; ++i) AfterCastTick(*a.c, changes);
  ASSERT_EQ(a.w.visit.bitingFish, 0) << "the fish at the lure bites in the tick";
  EXPECT_EQ(a.rig().biteFelt, 1.0f);
  a.Key(key::kSpace);
  EXPECT_EQ(a.w.visit.status, "You set the hook!");
  int keys = 0;
  while (a.w.session.playerMode == mode::kFishOn && a.shell.mode == mode::kAfterCast && ++keys < 5000)
    a.Key(a.rig().pressure <= a.fish().speed + 2.0f ? key::kSpace : key::kEnter);
  EXPECT_EQ(a.w.session.catchCount, 1);
  ASSERT_FALSE(a.shell.shown.empty());
  EXPECT_EQ(a.shell.shown[0].rfind("You landed him!\nThe fight lasted ", 0), 0u) << a.shell.shown[0];
  EXPECT_EQ(a.shell.shown.back(), "Cast to same spot?");
  EXPECT_GT(a.w.session.catches.at(0).points, 0);
}

// Damaged catalogue values, one at a time: a whole fight with every key runs without a
// division by zero or a value running away, and the fight's own limits hold.
TEST(Fight, DamagedValuesKeepTheFightsLimits) {
  struct Case {
    const char* what;
    std::function<void(LineInWater&)> damage;
  };
  const std::vector<Case> cases = {
      {"stamina range upside down",
       [](LineInWater& a) { a.bass().staminaMin = 50, a.bass().staminaMax = -50; }},
      {"stamina range of nothing", [](LineInWater& a) { a.bass().staminaMin = a.bass().staminaMax = 0; }},
      {"a fish without speed", [](LineInWater& a) { a.bass().maxSpeed = 0.0f, a.bass().speedGain = 0.0f; }},
      {"a weightless fish", [](LineInWater& a) { a.fish().weight = 0.0; }},
      {"a rod without a test limit", [](LineInWater& a) { a.w.tackle->rods[3].maxLineTest = 0; }},
      {"a rod without length", [](LineInWater& a) { a.w.tackle->rods[3].lengthInches = 0; }},
      {"a reel that winds nothing", [](LineInWater& a) { a.w.tackle->reels[1].retrievePerTurn = 0; }},
      {"a spool without capacity", [](LineInWater& a) { a.rig().spoolCapacity = 0.0f; }},
      {"a line of no class", [](LineInWater& a) { a.w.tackle->lines[4].lineClass = 200; }},
      {"no speed-up factor", [](LineInWater& a) { a.w.preferences.speedupFactor = 0.0f; }},
      {"a bite without strength", [](LineInWater& a) { a.bass().biteStrength = 0.0f; }},
      {"sharp teeth on a line of no class",
       [](LineInWater& a) { a.bass().teeth = 1.0f, a.w.tackle->lines[4].lineClass = -3; }},
  };
  // Each case damages one value on a fresh fixture; a fish that bites the line through at the hook
  // leaves nothing to fight, so that case stops there.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LineInWater a;
    k.damage(a);
    a.Hook();
    if (a.rig().hookedFish < 0) continue;  // bitten through: nothing more to play
    EXPECT_GT(a.rig().stamina, 0.0f) << "every hooked fish can tire";
    const int keys[] = {key::kSpace, key::kEnter, key::kUp, key::kEnter, key::kLeft, key::kDown};
    for (int i = 0; i < 600 && a.shell.mode == mode::kAfterCast; ++i) {
      a.Key(keys[i % 6]);
      const Rig& r = a.rig();
      ASSERT_TRUE(std::isfinite(r.tension) && std::isfinite(r.lineOut) && std::isfinite(r.lineForce) &&
                  std::isfinite(r.stamina) && std::isfinite(r.lureDepth))
          << "key " << i;
      EXPECT_GE(r.tension, 0.0f);
      EXPECT_LE(r.effectiveDrag, 100.0f);
      // Drag stays within 20 to 100, pressure 0 to 50 and rod lift 1 to 8, whatever order the keys
      // come in.
      EXPECT_GE(r.drag, 20);
      EXPECT_LE(r.drag, 100);
      EXPECT_GE(r.pressure, 0);
      EXPECT_LE(r.pressure, 50);
      EXPECT_GE(r.rodLift, 1.0f);
      EXPECT_LE(r.rodLift, 8.0f);
      EXPECT_GE(r.lureDepth, 0.0f);
      EXPECT_LE(r.lineOut, static_cast<float>(r.lineOnReel));
      if (r.hookedFish >= 0) {
        EXPECT_GE(a.fish().speed, 0.0f);
      }
    }
  }
}

}  // namespace
}  // namespace b3
