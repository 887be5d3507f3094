/*
 * Tests the casting flow on a small test hole: aiming with the cross-hair, the cast and its
 * length, the line geometry and bottom profile, the end of a cast, and the after-cast ticks and
 * keys that sink and reel the lure. Each test builds an AtHole whose scripted shell answers
 * message boxes in order, so the script must hold one answer for each box the test expects. The
 * shell's messages, transcript and mode are then checked against the session and visit state.
 */
#include "game/fishing/casting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/base/game_modes.h"
#include "game/fishing/after_cast.h"
#include "game/fishing/fishing_test_support.h"
#include "game/fishing/hole_fish.h"
#include "game/fishing/hole_input.h"

namespace b3 {
namespace {

using namespace testing;
using namespace test_items;

// An angler at cell (2, 4) of the test hole with a complete rig: rod, reel, 100 feet of
// line and a spinner.
struct AtHole {
  // The world owns the session, visit and tackle tables; the context is built from it and the
  // shell in the constructor body, after both exist.
  FishingWorld w;
  std::unique_ptr<ScriptShell> shell;
  std::unique_ptr<FishingContext> c;

  // fish is how many fish StockHole puts into hole 0; 0 leaves the hole empty.
  explicit AtHole(const std::string& script, int fish = 3) {
    shell = std::make_unique<ScriptShell>(script);
    c = std::make_unique<FishingContext>(w.Context(*shell));
    w.visit.column = 2;
    w.visit.row = 4;
    Rig& rig = w.session.rigs[0];
    rig.rod = 3;
    rig.reel = 1;
    rig.line = 4;
    rig.lineOnReel = 100;
    rig.spoolCapacity = 125.0f;
    rig.bait = kSpinner;
    w.tackle->reels[1].retrievePerTurn = 24;  // two feet a turn
    StockHole(*c, 0, fish);
    shell->mode = mode::kHoleFirst;
  }
  Rig& rig() { return w.session.rigs[0]; }
};

// Six 16-pixel arrow steps, 96 pixels, are three cells east of the angler's x of 80 and make a
// 60-foot cast. At half a hole unit per foot the lure lands 30 units out, 25 + 30 = 55, in the
// angler's row 45. A reel holding only 40 feet caps the same cast at 40.
TEST(Cast, ThreeCellsEastGoesSixtyFeet) {
  AtHole a("msgbox ok\n");
  Cast(*a.c, 80 + 96, 144);
  EXPECT_EQ(a.shell->Messages(), std::vector<std::string>{"Cast went 60 feet!"});
  EXPECT_EQ(a.rig().lineOut, 60.0f);
  EXPECT_EQ(a.rig().castX, 176);
  EXPECT_NEAR(a.rig().lureX, 55.0f, 1e-4);
  EXPECT_NEAR(a.rig().lureY, 45.0f, 1e-4);
  EXPECT_EQ(a.w.visit.castDirection, kCastRight);
  EXPECT_NEAR(a.w.visit.castDirX, 0.5f, 1e-6);
  EXPECT_NEAR(a.w.visit.castDirY, 0.0f, 1e-6);
  EXPECT_EQ(a.shell->mode, mode::kAfterCast);
  EXPECT_EQ(a.w.session.playerMode, mode::kAfterCast);
  EXPECT_EQ(a.w.session.reRig[0].bait, kSpinner) << "the cast is remembered for the re-rig";
  EXPECT_EQ(a.shell->Transcript().front(), "sound \"st45.b3\" once");

  AtHole short_("msgbox ok\n");
  short_.rig().lineOnReel = 40;
  Cast(*short_.c, 176, 144);
  EXPECT_EQ(short_.shell->Messages(), std::vector<std::string>{"Cast went 40 feet!"});
}

// Cell (5, 4) is where point (176, 144) falls, and a negative depth makes it land. Neither that
// cast nor x 400, off the hole picture, changes the mode, the time left or the player's mode.
TEST(Cast, LandAndOutsideTheHoleCostNothing) {
  AtHole a("msgbox ok\n");
  a.w.hole().depths[GridSpot::CellIndex(5, 4)] = -1.0f;
  const float before = a.w.session.timeLeft;
  Cast(*a.c, 176, 144);
  EXPECT_EQ(a.shell->Messages(), std::vector<std::string>{"Try casting in the water!"});
  EXPECT_EQ(a.shell->mode, mode::kHoleFirst);
  Cast(*a.c, 400, 144);
  EXPECT_EQ(a.shell->mode, mode::kHoleFirst);
  EXPECT_EQ(a.w.session.timeLeft, before);
  EXPECT_EQ(a.w.session.playerMode, mode::kNone) << "never in the water";
}

// With no fish stocked the cast still goes out and enters after-cast, and a second message box
// follows, so the script carries two answers.
TEST(Cast, AnEmptyHoleStillTakesTheCast) {
  AtHole a("msgbox ok\nmsgbox ok\n", 0);
  Cast(*a.c, 176, 144);
  EXPECT_EQ(a.shell->Messages(),
            (std::vector<std::string>{"Cast went 60 feet!", "Action seems to have terminated!"}));
  EXPECT_EQ(a.shell->mode, mode::kAfterCast);
}

// A larger |dx| picks left or right, a larger |dy| up or down, with negative dy meaning up on
// screen.
TEST(Cast, DirectionByTheLargerPart) {
  EXPECT_EQ(CastDirectionOf(10, 3), kCastRight);
  EXPECT_EQ(CastDirectionOf(-10, 3), kCastLeft);
  EXPECT_EQ(CastDirectionOf(3, -10), kCastUp);
  EXPECT_EQ(CastDirectionOf(3, 10), kCastDown);
  EXPECT_EQ(CastDirectionOf(7, 7), kCastRight) << "a tie is horizontal";
  EXPECT_EQ(CastDirectionOf(-7, -7), kCastLeft);
}

// Worked lengths: (30, 40) has length 50, unit (0.6, 0.8), half (0.3, 0.4); (-20, -15) has length
// 25, half (-0.4, -0.3).
TEST(CastLine, HalfAUnitVectorTowardsTheLure) {
  float x = 0, y = 0;
  CastLine(25, 45, 25, 10, x, y);
  EXPECT_NEAR(x, 0.0f, 1e-6);
  EXPECT_NEAR(y, -0.5f, 1e-6);
  CastLine(25, 45, 55, 85, x, y);
  EXPECT_NEAR(x, 0.3f, 1e-5);
  EXPECT_NEAR(y, 0.4f, 1e-5);
  CastLine(25, 45, 5, 30, x, y);
  EXPECT_NEAR(x, -0.4f, 1e-5);
  EXPECT_NEAR(y, -0.3f, 1e-5);
}

// Every cell is 8 feet deep, 96 inches, except column 6 at 20 feet; the even blend at p[160] is 14
// feet, 168 inches.
TEST(BottomProfile, FollowsTheCellsUnderTheLine) {
  Hole hole;
  hole.depths.fill(8.0f);
  for (int cy = 0; cy < 10; ++cy) hole.depths[GridSpot::CellIndex(6, cy)] = 20.0f;
  const auto p = BottomProfile(hole, 25.0f, 45.0f, 0.5f, 0.0f);
  EXPECT_EQ(p[0], 96);
  EXPECT_EQ(p[100], 96) << "25 units out: still column 4";
  // 40 units out lies in column 6, blended half and half with its western neighbour; half a
  // unit further the cell itself weighs 0.525.
  EXPECT_EQ(p[160], 12 * 14);
  EXPECT_EQ(p[162], static_cast<int>(12.0f * (20.0f * 0.525f + 8.0f * 0.475f)));
  EXPECT_EQ(p[511], 96) << "past the grid the last column counts";
}

// Approaching and biting fish go back to looking when the cast ends. Answering yes returns to
// aiming with the cursor on the last cast point, while the player's own mode drops back to the
// hole.
TEST(EndCast, AsksToCastToTheSameSpot) {
  AtHole a("msgbox ok\nmsgbox yes\n");
  Cast(*a.c, 176, 144);
  a.w.visit.fish[0].state = fish_state::kApproaching;
  a.w.visit.fish[1].state = fish_state::kBiting;
  EndCast(*a.c);
  EXPECT_EQ(a.w.visit.fish[0].state, fish_state::kLooking);
  EXPECT_EQ(a.w.visit.fish[1].state, fish_state::kLooking);
  EXPECT_EQ(a.shell->Messages().back(), "Cast to same spot?");
  EXPECT_EQ(a.shell->mode, mode::kCasting);
  EXPECT_EQ(a.w.session.playerMode, mode::kHoleFirst);
  EXPECT_EQ(a.shell->script().CursorPos(), (Point{176, 144}));
}

// biteKind 1 with no bait left reads as a stolen bait, and the broken-rod mark in the re-rig
// record takes the rod off. With autoReRig on and a worm in the inventory the bait comes back.
// With no rod no same-spot question is asked, so two answers suffice.
TEST(EndCast, AStolenBaitABrokenRodAndTheReRig) {
  AtHole a("msgbox ok\nmsgbox ok\n");
  a.w.preferences.autoReRig = 1;
  a.rig().bait = kWorm;
  a.rig().hook = 6;
  Cast(*a.c, 176, 144);
  a.rig().biteKind = 1;
  a.rig().bait = -1;
  a.w.session.reRig[0].rod = rig_items::kBrokenRodMark;
  a.w.character.inventory[kWorm] = 1;
  EndCast(*a.c);
  EXPECT_EQ(a.shell->Messages().back(), "The bait has been stolen!");
  EXPECT_EQ(a.rig().rod, -1) << "the broken rod is gone";
  EXPECT_EQ(a.w.session.reRig[0].rod, -1);
  EXPECT_EQ(a.rig().bait, kWorm) << "re-rigged";
  EXPECT_EQ(a.shell->mode, mode::kHoleFirst) << "no rod: no question";
}

// A missing reel and a reel number the catalogue cannot name get different messages and neither
// starts aiming; a valid reel starts aiming on the angler's cell at (80, 144).
TEST(StartCast, RefusesAnIncompleteRigAndTackleThatIsGone) {
  AtHole a("msgbox ok\nmsgbox ok\n");
  a.rig().reel = -1;
  StartCast(*a.c);
  EXPECT_EQ(a.shell->mode, mode::kHoleFirst);
  a.rig().reel = 9;  // an item the catalogue has no name for
  StartCast(*a.c);
  EXPECT_EQ(a.shell->mode, mode::kHoleFirst);
  EXPECT_EQ(a.shell->Messages(), (std::vector<std::string>{
                                     "\\nSelect a reel!",
                                     "The reel of this rig is no longer there!\\nChoose / Modify Rig first.",
                                 }));
  a.rig().reel = 1;
  StartCast(*a.c);
  EXPECT_EQ(a.shell->mode, mode::kCasting);
  EXPECT_EQ(a.w.visit.status, "Casting");
  EXPECT_EQ(a.shell->script().CursorPos(), (Point{80, 144}));
}

// Sink rate 5 drops the lure a foot a tick, so 20 ticks reach the 8-foot bottom and stop there,
// each tick taking 0.016 off the time. A reel of 24 retrieves 24 / 12 = 2 feet a turn, so 60
// becomes 58 and about 29 more turns bring the lure in.
TEST(AfterCast, TheLureSinksToTheBottomAndIsReeledBack) {
  AtHole a("msgbox ok\nmsgbox no\n");
  a.w.tackle->baitLure[kSpinner].action = 1;
  a.w.tackle->baitLure[kSpinner].sinkRate = 5.0f;  // a foot a tick
  Cast(*a.c, 176, 144);
  AfterCastChanges changes;
  for (int tick = 0; tick < 20; ++tick) EXPECT_EQ(AfterCastTick(*a.c, changes), AfterCastResult::kGoesOn);
  EXPECT_NEAR(a.rig().lureDepth, 8.0f, 1e-4) << "on the bottom, 8 feet down";
  EXPECT_NEAR(a.w.session.timeLeft, 119.99f - 20 * 0.016f, 1e-3);
  AfterCastKey(*a.c, KeyEvent{key::kEnter}, changes);
  EXPECT_EQ(a.rig().lineOut, 58.0f);
  EXPECT_NEAR(a.rig().lureX, 25.0f + 58.0f, 1e-3) << "a turn puts the lure one unit per foot out";
  for (int turn = 0; turn < 40 && a.shell->mode == mode::kAfterCast; ++turn)
    AfterCastKey(*a.c, KeyEvent{key::kEnter}, changes);
  EXPECT_EQ(a.shell->mode, mode::kHoleFirst) << "reeled in";
  EXPECT_EQ(a.shell->Messages().back(), "Cast to same spot?");
}

// 0.01 left is less than one tick's 0.016, so the first tick ends the time: the cast ends, the map
// is shown and the hole's fish are let go.
TEST(AfterCast, TimeRunningOutEndsTheCastAndLeavesTheHole) {
  AtHole a("msgbox ok\n");
  Cast(*a.c, 176, 144);
  a.w.session.timeLeft = 0.01f;
  AfterCastChanges changes;
  EXPECT_EQ(AfterCastTick(*a.c, changes), AfterCastResult::kTimeUp);
  EXPECT_EQ(a.shell->mode, mode::kMapFirst);
  EXPECT_TRUE(a.w.visit.fish.empty());
}

// While the player's mode says a fish is on, Esc changes nothing; back in after-cast, Esc ends the
// cast and the no answer keeps the angler at the hole.
TEST(AfterCast, EscEndsTheCastUnlessAFishIsOn) {
  AtHole a("msgbox ok\nmsgbox no\n");
  Cast(*a.c, 176, 144);
  a.w.session.playerMode = mode::kFishOn;
  AfterCastChanges changes;
  AfterCastKey(*a.c, KeyEvent{key::kEscape}, changes);
  EXPECT_EQ(a.shell->mode, mode::kAfterCast);
  a.w.session.playerMode = mode::kAfterCast;
  AfterCastKey(*a.c, KeyEvent{key::kEscape}, changes);
  EXPECT_EQ(a.shell->mode, mode::kHoleFirst);
}

// With 50 of 100 feet out on a 100-foot spool the factor is 2 - 50/100 = 1.5: drag 70 gives 105,
// capped at 100, and drag 64 gives 96. Freespool overrides the setting with 5.
TEST(AfterCast, DragKeys) {
  AtHole a("msgbox ok\n");
  Cast(*a.c, 176, 144);
  AfterCastChanges changes;
  a.rig().lineOnReel = 100;
  a.rig().spoolCapacity = 100.0f;
  a.rig().lineOut = 50.0f;
  AfterCastKey(*a.c, KeyEvent{key::kDown}, changes);
  EXPECT_EQ(a.rig().drag, 70);
  EXPECT_EQ(a.rig().effectiveDrag, 100.0f) << "half the spool out: 1.5 times, at most 100";
  AfterCastKey(*a.c, KeyEvent{key::kLeft}, changes);
  AfterCastKey(*a.c, KeyEvent{key::kDown}, changes);
  EXPECT_EQ(a.rig().drag, 64);
  EXPECT_NEAR(a.rig().effectiveDrag, 64.0f * 1.5f, 1e-3);
  AfterCastKey(*a.c, KeyEvent{'F'}, changes);
  EXPECT_EQ(a.rig().freespool, 1);
  EXPECT_EQ(a.rig().effectiveDrag, 5.0f);
}

// Worked cases: sink rate 1 sinks 0.2 a tick, a fifth of the rate, and a 1/32-ounce weight adds
// 0.0625. The 96-inch profile stops a lure at 8 feet, and a float set at 24 inches holds it at 2
// feet unless a heavy weight pulls it under.
TEST(SinkStep, BaitLureWeightAndFloat) {
  struct Case {
    const char* what;
    int bait;
    uint8_t action;
    float ounces;    // of weight 5, put on when above 0
    float buoyancy;  // of float 1 at 24 inches, put on when above 0
    float start;     // lure depth before the tick
    float expected;  // after it
  };
  const Case cases[] = {
      {"nothing on sinks a tenth", -1, 0, 0, 0, 1.0f, 1.1f},
      {"a bait by its sink rate", kWorm, 0, 0, 0, 1.0f, 1.2f},
      {"a surface lure stays", kSpinner, 2, 0, 0, 1.0f, 1.0f},
      {"a floating diver rises", kSpinner, 3, 0, 0, 1.0f, 0.8f},
      {"a 1/32-ounce weight", kSpinner, 2, 1.0f / 32.0f, 0, 1.0f, 1.0625f},
      {"the bottom stops it", kWorm, 0, 8.0f, 0, 1.0f, 8.0f},
      {"the float holds it", kWorm, 0, 0, 1.0f, 1.9f, 2.0f},
      {"a heavy weight pulls the float under", kWorm, 0, 8.0f, 1.0f, 1.0f, 8.0f},
  };
  for (const Case& c : cases) {
    AtHole a("");
    a.rig().bait = c.bait;
    a.rig().lineOut = 60.0f;
    a.rig().lureDepth = c.start;
    a.w.visit.bottomProfile.fill(96);
    a.w.tackle->baitLure[kWorm].sinkRate = 1.0f;
    a.w.tackle->baitLure[kSpinner].sinkRate = 1.0f;
    a.w.tackle->baitLure[kSpinner].action = c.action;
    if (c.ounces > 0) a.rig().weight = 5, a.w.tackle->weights[5].ounces = c.ounces;
    if (c.buoyancy > 0)
      a.rig().floatItem = 1, a.rig().floatDepth = 24, a.w.tackle->floats[1].buoyancy = c.buoyancy;
    SinkStep(*a.c);
    EXPECT_NEAR(a.rig().lureDepth, c.expected, 1e-4) << c.what;
  }
}

// Each arrow moves the cross-hair 16 pixels, so six presses right go from 80 to 176; up then down
// cancel, and Enter casts at the cross-hair.
TEST(Aiming, ArrowsMoveTheCrossHairAndEnterCasts) {
  AtHole a("msgbox ok\n");
  StartCast(*a.c);
  for (int i = 0; i < 6; ++i) CastingKey(*a.c, KeyEvent{key::kRight});
  CastingKey(*a.c, KeyEvent{key::kUp});
  CastingKey(*a.c, KeyEvent{key::kDown});
  EXPECT_EQ(a.shell->script().CursorPos(), (Point{176, 144}));
  CastingKey(*a.c, KeyEvent{key::kEnter});
  EXPECT_EQ(a.shell->Messages(), std::vector<std::string>{"Cast went 60 feet!"});
  EXPECT_EQ(a.shell->mode, mode::kAfterCast);
}

// Esc while aiming asks the same-spot question; the arrow cursor must come right after the
// cross-hair cursor in the transcript.
TEST(Aiming, EscEndsTheCast) {
  AtHole a("msgbox no\n");
  StartCast(*a.c);
  CastingKey(*a.c, KeyEvent{key::kEscape});
  EXPECT_EQ(a.shell->Messages(), std::vector<std::string>{"Cast to same spot?"});
  EXPECT_EQ(a.shell->mode, mode::kHoleFirst);
  const auto& lines = a.shell->Transcript();
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "cursor cross") - lines.begin() + 1,
            std::find(lines.begin(), lines.end(), "cursor arrow") - lines.begin())
      << "no cross-hair once aiming is over";
}

// Digit keys pick a rig by zero-based index, so '3' selects rig 2. Arrows and 'E' reach the
// holeMove hook unchanged, and F1 opens help page 160 with no other shell call.
TEST(HoleKeys, RigsHelpMovesAndThePopup) {
  AtHole a("");
  std::vector<int> moves;
  a.w.hooks.holeMove = [&](FishingContext&, int k) { moves.push_back(k); };
  HoleKey(*a.c, KeyEvent{'3'});
  EXPECT_EQ(a.w.session.activeRig, 2);
  HoleKey(*a.c, KeyEvent{key::kLeft});
  HoleKey(*a.c, KeyEvent{'E'});
  EXPECT_EQ(moves, (std::vector<int>{key::kLeft, 'E'}));
  HoleKey(*a.c, KeyEvent{key::kF1});
  EXPECT_EQ(a.shell->Transcript(), std::vector<std::string>{"help 160"});
}

}  // namespace
}  // namespace b3
