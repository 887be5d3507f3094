/*
 * Tests the mode-to-screen lookup, the command table, scripted timers and the after-cast tick
 * period. Named screens carry a number so Found can report which screen a mode reached, with 0 for
 * none.
 */
#include "game/core/screen_handler.h"

#include <gtest/gtest.h>

#include "game/core/command_table.h"
#include "game/testing/test_play.h"

namespace b3 {
namespace {

struct Named : ScreenHandler {
  explicit Named(int n) : number(n) {}
  int number;
};

int Found(const ScreenTable& table, GameMode mode) {
  // The cast holds only because every screen added in these tests is a Named.
  const auto* screen = static_cast<const Named*>(table.Find(mode));
  return screen ? screen->number : 0;
}

TEST(ScreenTable, TheNarrowestRangeHoldingAModeWinsAndAScreenMayServeSeveralRanges) {
  ScreenTable table;
  auto map = std::make_shared<Named>(1);
  table.Add(mode::kHoleModes, std::make_shared<Named>(2));
  // It is found for casting even though the wider hole range was added first, so order does not
  // decide between nested ranges.
  table.Add(mode::Only(mode::kCasting), std::make_shared<Named>(3));  // added after the wider range
  table.Add(mode::kMapModes, map);
  table.Add(mode::Only(mode::kSessionEnded), map);
  const std::pair<GameMode, int> cases[] = {
      {mode::kHoleFirst, 2}, {mode::Hole(99), 2},  {mode::kCasting, 3}, {mode::Hole(101), 2},
      {mode::kHoleLast, 2},  {mode::kMapFirst, 1}, {mode::kMapLast, 1}, {mode::kSessionEnded, 1},
      {mode::Map(101), 0},   {mode::kMainMenu, 0},
  };
  // ModeNumber goes into the failure message to name the mode that failed.
  for (const auto& [m, screen] : cases) EXPECT_EQ(Found(table, m), screen) << ModeNumber(m);
}

TEST(CommandTable, RunsWhatWasAddedAndSaysWhatIsNotBuiltYet) {
  testing::TestPlay test;
  CommandTable commands;
  int runs = 0;
  commands.Add(32781, [&](ScreenContext&) { ++runs; });
  commands.Add(32780, CommandTable::NotAvailable("Fish at World!"));
  EXPECT_TRUE(commands.Run(32781, test.context));
  EXPECT_TRUE(commands.Run(32780, test.context));
  // 32778 was never added: false, and nothing runs.
  EXPECT_FALSE(commands.Run(32778, test.context));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(test.shell.unavailable, std::vector<std::string>{"Fish at World!"});
}

// A window that notes the timers that reach it.
struct TimerLog : WindowHandler {
  void OnPaint(Surface&, const Rect&) override {}
  void OnKeyDown(const KeyEvent&) override {}
  void OnTimer(int id) override { ticks.push_back(TimerOfHostId(id)); }
  void OnClose() override {}
  std::vector<TimerId> ticks;
};

TEST(ScopedTimer, TicksWhileItLivesAndStopsWhenItGoesOutOfScope) {
  for (const bool keep : {true, false}) {
    // The script waits 300 ms, room for two ticks of the screensaver period.
    testing::TestShell shell({}, "wait 300\n");
    TimerLog log;
    shell.Script().Attach(log);
    std::optional<ScopedTimer> timer(TimerId::kScreensaver);
    shell.Script().RunProgram([&] {
      timer->Start(shell.host(), kScreensaverPeriodMs);
      EXPECT_TRUE(timer->Running());
      // Destroying the timer inside the program, before any tick, stops it, so no tick reaches the
      // window.
      if (!keep) timer.reset();
    });
    EXPECT_EQ(log.ticks.size(), keep ? 2u : 0u) << keep;  // at 125 and 250 ms
    if (keep) {
      EXPECT_EQ(log.ticks[0], TimerId::kScreensaver);
      timer->Stop();
      EXPECT_FALSE(timer->Running());
    }
  }
}

TEST(TimerPeriods, TheAfterCastTickFollowsTheSpeedupFactorTruncated) {
  // The period is 1000 ms divided by the factor and truncated: 1000 / 3 gives 333.
  EXPECT_EQ(AfterCastTickMs(4.0f), 250);
  EXPECT_EQ(AfterCastTickMs(8.0f), 125);
  EXPECT_EQ(AfterCastTickMs(3.0f), 333);
  EXPECT_EQ(AfterCastTickMs(1.0f), 1000);
}

}  // namespace
}  // namespace b3
