#include "game/screens/hole_screens.h"

#include <gtest/gtest.h>

#include "game/testing/test_play.h"

namespace b3 {
namespace {

// A world with one hole and a character in the current player's slot.
struct AtHole {
  AtHole() {
    t.play.world = std::make_unique<World>();
    t.play.world->holes.resize(1);
    t.play.players[0] = std::make_unique<CharacterRecord>();
    hole.visit.hole = 0;
  }
  testing::TestPlay t;
  HolePlay hole;
};

TEST(HoleScreen, EveryRulesViewHasTheFightRulesOnItsOwnHooks) {
  AtHole a;
  a.hole.hooks.endSession = [] {};
  auto outer = a.hole.Context(a.t.context);
  ASSERT_TRUE(outer);
  EXPECT_EQ(&outer->hooks, &outer->ownHooks);
  EXPECT_TRUE(outer->hooks.fishAtLure && outer->hooks.fightTick && outer->hooks.setHook &&
              outer->hooks.snagCheck)
      << "the bites and the fight are plugged in";
  EXPECT_TRUE(outer->hooks.endSession) << "the hole's own hooks are kept";
  EXPECT_EQ(outer->speaker, &a.t.speaker);
  // A view made while the first is in use (a command from a key's popup) leaves the first alone.
  auto inner = a.hole.Context(a.t.context);
  ASSERT_TRUE(inner);
  EXPECT_NE(&inner->hooks, &outer->hooks);
  inner.reset();
  outer->session.timeLeft = 30.0f;
  outer->hooks.stopBiteSound();
  EXPECT_FALSE(a.hole.visit.loopingSoundOn);
}

TEST(HoleScreen, NoRulesViewWithoutAHole) {
  AtHole a;
  a.hole.visit.hole = 1;
  EXPECT_FALSE(a.hole.Context(a.t.context));
  a.hole.visit.hole = 0;
  a.t.play.players[0].reset();
  EXPECT_FALSE(a.hole.Context(a.t.context));
}

}  // namespace
}  // namespace b3
